#pragma once

#include <QString>

namespace ivra::app {

// What the host hands the module at launch.
struct LaunchOptions {
    QString initialLocation; // a route location such as "/scanner4"; empty for "/"
    QString initialNotification; // JSON of the notification whose tap started the app; empty if none
};

// The module's entry: prepares the app and shows its first window. Returns when the app is
// shown; the host then runs the event loop.
void appMain(const LaunchOptions &options);

// A link or a notification that reached the running app from a second start of the host
// (openNotification is the app's own, from app_main.h).
void openLink(const QString &url);
void openNotification(const QString &json);

// True while what the window shows is still changing (an entrance, the splash's wait): a
// headless capture waits until it is not.
[[nodiscard]] bool appIsMoving();

// The host calls this once its event loop has returned, before the application object goes.
void appExit();

} // namespace ivra::app
