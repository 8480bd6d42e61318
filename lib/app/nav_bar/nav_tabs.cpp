/*
 * Keeps what the rail, the bar and the shell share about the four tabs: icons, labels and how to
 * build a page. The position in navTabs ties these together, so the labels are listed in that same
 * order, while the name constants identify a tab and choose its page. Pages get their services
 * from the app-wide accessors at the moment they are built.
 */
#include "nav_tabs.h"

#include <app/app_services.h>
#include <home/ui/dashboard_widget.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <study_sets/library/quizzpage2_widget.h>
#include <ui/text/icons.h>
#include <whiteboard/page/whiteboard_tab_widget.h>

#include <firebase/firebase_app.h>
#include <ui/device/device.h>

#include <QHash>
#include <QWidget>

namespace ivra::app {

const std::array<NavTab, 4> &navTabs()
{
    // Icons go rail selected, rail plain, bar selected, bar plain. The home tab is the one whose
    // bar icons differ from its rail icons: a plus in a circle instead of a house.
    static const std::array<NavTab, 4> tabs { {
        { kRecordingsTab, icons::round::kMic, icons::round::kMicNone, icons::round::kMic, icons::round::kMicNone },
        { kLibraryTab, icons::round::kInsertChart, icons::round::kInsertChartOutlined, icons::round::kInsertChart,
            icons::round::kInsertChartOutlined },
        { kHomeTab, icons::round::kHome, icons::outlined::kHome, icons::round::kAddCircle,
            icons::round::kAddCircleOutline },
        { kWhiteboardTab, icons::round::kDraw, icons::outlined::kDraw, icons::round::kDraw, icons::outlined::kDraw },
    } };
    return tabs;
}

// Compares names exactly, case included; the whiteboard name gives 3 and an empty name gives -1.
int navTabIndex(const QString &name)
{
    const auto &tabs = navTabs();
    for (int i = 0; i < int(tabs.size()); ++i) {
        if (tabs[i].name == name)
            return i;
    }
    return -1;
}

QStringList navTabLabels(const QString &localeText)
{
    // Keys must match the locale text in full: "zh_Hant" finds its list, while "zh" or "fr_CA"
    // falls back to English.
    static const QHash<QString, QStringList> labels {
        { QStringLiteral("ar"),
            { QStringLiteral("التسجيلات"), QStringLiteral("مكتبتي"), QStringLiteral("الرئيسية"),
                QStringLiteral("السبورة") } },
        { QStringLiteral("es"),
            { QStringLiteral("Grabaciones"), QStringLiteral("Mi biblioteca"), QStringLiteral("Inicio"),
                QStringLiteral("Pizarra") } },
        { QStringLiteral("fr"),
            { QStringLiteral("Enregistrements"), QStringLiteral("Ma bibliothèque"), QStringLiteral("Accueil"),
                QStringLiteral("Tableau") } },
        { QStringLiteral("hi"),
            { QStringLiteral("रिकॉर्डिंग"), QStringLiteral("मेरी लाइब्रेरी"), QStringLiteral("होम"),
                QStringLiteral("व्हाइटबोर्ड") } },
        { QStringLiteral("zh_Hant"),
            { QStringLiteral("錄音"), QStringLiteral("我的資料庫"), QStringLiteral("首頁"), QStringLiteral("白板") } },
        { QStringLiteral("tr"),
            { QStringLiteral("Kayıtlar"), QStringLiteral("Kitaplığım"), QStringLiteral("Ana Sayfa"),
                QStringLiteral("Tahta") } },
        { QStringLiteral("de"),
            { QStringLiteral("Aufnahmen"), QStringLiteral("Meine Bibliothek"), QStringLiteral("Start"),
                QStringLiteral("Tafel") } },
    };
    static const QStringList english { QStringLiteral("Recordings"), QStringLiteral("My Library"),
        QStringLiteral("Home"), QStringLiteral("Whiteboard") };
    return labels.value(localeText, english);
}

// No parent is passed on, so the caller has to put the page into a parent or delete it. Each call
// makes a new page; keeping a built one is up to the caller.
QWidget *buildTabPage(const QString &tab)
{
    if (tab == kLibraryTab)
        return new study::Quizzpage2Widget(studyServices());
    if (tab == kRecordingsTab) {
        const AppServices services = appServices();
        return new lectures::RecordinglistWidget(nullptr, firebase::FirebaseApp::instance(), services.session,
            &recordingService, true, services.device, services.clock, services.media);
    }
    if (tab == kWhiteboardTab) {
        const AppServices services = appServices();
        return new whiteboard::WhiteboardTabWidget(services.prefs, services.state,
            { services.device, services.clock, services.media }, &firebase::FirebaseApp::instance(), services.session);
    }
    if (tab == kHomeTab)
        return new home::DashboardWidget(homeServices());
    // An unknown name gives an empty widget, so callers never get null.
    return new QWidget;
}

} // namespace ivra::app
