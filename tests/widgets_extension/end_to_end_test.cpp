#include "snapshot_fixture.h"

#include <host/widget_host.h>

#include <core/clock.h>
#include <ui/device/file_home_widget_service.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QUrlQuery>

#include <qcoro/qcorotask.h>

using namespace ivra::widgets;
using namespace ivra::widgets::test;

namespace {

// The app's side on the desktop: the bridge it writes through (the shared folder's group file
// and reload notice), driven in the order the app's sync drives it.
class AppBridge {
public:
    AppBridge() { run(m_service.setAppGroupId(QString::fromLatin1(kAppGroupId))); }

    void write(const IvraPayload &payload)
    {
        run(m_service.saveWidgetData(QStringLiteral("ivra"), payload.encode().toJsonText()));
        for (const IvraWidgetKind &kind : ivraWidgetKinds())
            run(m_service.updateWidget(kind.kind));
    }

private:
    static void run(QCoro::Task<ivra::Result<void>> task)
    {
        const ivra::Result<void> result = QCoro::waitFor(std::move(task));
        ASSERT_TRUE(result.ok());
    }

    ivra::ui::FileHomeWidgetService m_service;
};

class EndToEndTest : public SnapshotTest {
protected:
    static IvraStreak streakOf(const WidgetWindow *window)
    {
        const IvraEntry &entry = window->widgetSlot()->entry();
        return IvraStreak::make(entry.payload, entry.date, QTimeZone::systemTimeZone());
    }
    static qint64 hours(int n) { return qint64(n) * 3600 * 1000; }

    ivra::ScopedFakeClock m_clock;
};

TEST_F(EndToEndTest, TheAppWritesAPayloadAndTheProgramShowsTheNewStreak)
{
    m_clock->setNow(QDateTime(QDate(2026, 3, 11), QTime(9, 0)));
    QList<QUrl> opened;
    WidgetHost host(m_dir.filePath(QStringLiteral("widgets.json")), [&opened](const QUrl &url) { opened << url; });
    host.start();
    ASSERT_EQ(host.windows().size(), 4);
    // The first start stacks them down the screen's edge from its top, one below the other.
    EXPECT_EQ(host.windows().at(0)->y(), QGuiApplication::primaryScreen()->availableGeometry().top() + 16);
    EXPECT_LT(host.windows().at(0)->geometry().bottom(), host.windows().at(1)->geometry().top());
    const WidgetWindow *streak = host.windows().at(0);
    WidgetWindow *study = host.windows().at(1);
    EXPECT_EQ(streakOf(streak).phase, IvraPhase::signedOut) << "nothing written yet";
    const QImage signedOut = streak->rendered().image;

    AppBridge app;
    IvraPayload payload = signedInPayload(QStringLiteral("en"));
    payload.streak = 4;
    payload.lastVisit = QStringLiteral("2026-03-10");
    app.write(payload);
    EXPECT_EQ(streakOf(streak).phase, IvraPhase::signedOut) << "the program waits for the reload notice";

    // What the shared folder's watch calls when the app's reload notice lands.
    host.watcher().check();
    EXPECT_EQ(streakOf(streak).phase, IvraPhase::open);
    EXPECT_EQ(streakOf(streak).count, 4);
    EXPECT_NE(streak->rendered().image, signedOut);
    EXPECT_EQ(study->widgetSlot()->entry().payload->name, QStringLiteral("Sam"));

    // The entries come due in virtual time: the evening at 18:00, the lost streak at midnight.
    m_clock->advance(hours(9));
    EXPECT_EQ(streakOf(streak).phase, IvraPhase::evening);
    m_clock->advance(hours(6));
    EXPECT_EQ(streakOf(streak).phase, IvraPhase::lost);
    EXPECT_EQ(streakOf(streak).count, 0);

    // The next visit is written and shown as kept; a notice that did not move changes nothing.
    payload.streak = 1;
    payload.lastVisit = QStringLiteral("2026-03-12");
    app.write(payload);
    host.watcher().check();
    EXPECT_EQ(streakOf(streak).phase, IvraPhase::kept);
    EXPECT_EQ(streakOf(streak).count, 1);
    host.watcher().check();
    EXPECT_EQ(streakOf(streak).count, 1);

    // A click on the study widget's Flashcards tile goes to the app as "newcards", one on the
    // streak widget as "home".
    QTest::mouseClick(study, Qt::LeftButton, {}, study->rendered().targets.at(2).rect.center().toPoint());
    QTest::mouseClick(host.windows().at(0), Qt::LeftButton, {}, QPoint(20, 20));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(QUrlQuery(opened.at(0)).queryItemValue(QStringLiteral("a")), QStringLiteral("newcards"));
    EXPECT_EQ(QUrlQuery(opened.at(1)).queryItemValue(QStringLiteral("a")), QStringLiteral("home"));
    EXPECT_EQ(opened.at(0).scheme(), QStringLiteral("ivraai"));

    // Removing a widget forgets its place; the next start shows the three left.
    host.removeWidget(host.windows().at(3));
    EXPECT_EQ(ivraLoadPlacements(m_dir.filePath(QStringLiteral("widgets.json"))).size(), 3);
}

} // namespace
