#include "app_main.h"

#include "font_steps.h"
#include "my_app.h"
#include "owed_deletions_at_start.h"
#include "startup.h"
#include "store_write_notice.h"

#include <firebase/firestore/firestore.h>
#include <firebase/messaging.h>
#include <firebase/network.h>

#include <media/open_file.h>
#include <ui_kit/progress/splash.h>

#include <core/resume_later.h>
#include <ui/text/wrapped_text_style.h>

#include <ui/animation/ticker_mode.h>
#include <ui/device/desktop_share_sheet.h>
#include <ui/paint/first_frame.h>

#include <QCoreApplication>
#include <QPointer>

namespace ivra::app {

namespace {

QPointer<MyApp> g_app;
std::optional<QString> g_launchLocation;
std::optional<QString> g_launchNotification;

void runApp()
{
    // Handed over before the first page shows, so the first page's handler finds it.
    if (const auto json = std::exchange(g_launchNotification, std::nullopt))
        firebase::Messaging::instance().deliverOpened(*json, true);
    g_app = new MyApp(std::exchange(g_launchLocation, std::nullopt));
    registerFontsAfterFirstFrame(g_app);
    // The cloud document client is a module loaded on first use; the first frame does not wait
    // for it, but the writes an earlier run queued go out right after.
    ui::afterFirstFrame(g_app, g_app, [] { firebase::Firestore::instance().openBackend(); });
    g_app->setAttribute(Qt::WA_DeleteOnClose);
    noticeStoreWriteFailures(g_app);
    noticeUnreadablePreferences(g_app);
    noticeUnreadableCloudConfiguration(g_app);
    noticeEndedSignIn(g_app);
    noticeUnfinishedDeletion(g_app);
    ui::TickerMode::followWindow(g_app);
    g_app->show();
}

QCoro::Task<> start()
{
    if (!co_await runStartup(StartupSteps::live(&runApp))) {
        // Queued, so it also ends an event loop that has not started yet.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    }
}

} // namespace

void appMain(std::optional<QString> launchLocation)
{
    g_launchLocation = std::move(launchLocation);
    kit::IvraSplash::beginReadingLogo();
    ui::useWrappedTextStyle();
    ui::DesktopShareSheet::setAskSavePath([](QString suggestedName) {
        return media::askSavePath(
            QStringLiteral("Save a copy"), std::move(suggestedName), QStringLiteral("All files (*)"));
    });
    start();
}

void openLocation(const QString &location)
{
    if (g_app)
        g_app->openLocation(location);
    else
        g_launchLocation = location;
}

void openNotification(const QString &json)
{
    // Until a page has asked for the launch message (the first one shows after the splash), a tap
    // is that message; announced earlier, nobody would be listening yet.
    if (g_app) {
        g_app->comeForward();
        firebase::Messaging::instance().deliverOpened(json, true);
    } else
        g_launchNotification = json;
}

MyApp *appWidget()
{
    return g_app;
}

void closeApp()
{
    // The window goes first, so the tasks that resume below find their pages gone.
    delete g_app.data();
    firebase::abortNetworkRequests();
    resumeWaitingNow();
}

} // namespace ivra::app
