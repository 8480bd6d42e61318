/*
 * Turns the host's launch options, links and exit into calls on the app's own functions.
 */
#include "app_module.h"

#include <app/app_main.h>

#include <ui/animation/settle_hold.h>

namespace ivra::app {

void appMain(const LaunchOptions &options)
{
    app::appMain(options.initialLocation.isEmpty() ? std::nullopt : std::optional<QString>(options.initialLocation));
    // Before the app widget exists, this is stored as the launch message.
    if (!options.initialNotification.isEmpty())
        app::openNotification(options.initialNotification);
}

void openLink(const QString &url)
{
    app::openLocation(url);
}

bool appIsMoving()
{
    return ui::SettleHold::count() > 0;
}

void appExit()
{
    app::closeApp();
}

} // namespace ivra::app
