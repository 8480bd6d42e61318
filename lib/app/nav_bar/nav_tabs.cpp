#include "nav_tabs.h"

#include <home/ui/dashboard_widget.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <study_sets/library/quizzpage2_widget.h>
#include <whiteboard/page/whiteboard_tab_widget.h>

#include <QHash>
#include <QWidget>

namespace ivra::app {

const std::array<NavTab, 4> &navTabs()
{
    static const std::array<NavTab, 4> tabs { {
        { kRecordingsTab, 0xF8BD, 0xF8BB, 0xF8BD, 0xF8BB },
        { kLibraryTab, 0xF819, 0xF818, 0xF819, 0xF818 },
        { kHomeTab, 0xF7F5, 0xF107, 0xF52D, 0xF52C },
        { kWhiteboardTab, 0xF030C, 0xF05ED, 0xF030C, 0xF05ED },
    } };
    return tabs;
}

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

QWidget *buildTabPage(const QString &tab)
{
    if (tab == kLibraryTab)
        return new study::Quizzpage2Widget;
    if (tab == kRecordingsTab)
        return new lectures::RecordinglistWidget(nullptr, true);
    if (tab == kWhiteboardTab)
        return new whiteboard::WhiteboardTabWidget;
    if (tab == kHomeTab)
        return new home::DashboardWidget;
    return new QWidget;
}

} // namespace ivra::app
