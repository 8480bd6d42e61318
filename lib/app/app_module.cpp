#include "app_module.h"

#include <app/app_main.h>

#include <ui/animation/settle_hold.h>

namespace ivra::app {

void appMain(const LaunchOptions &options)
{
    shell::appMain(options.initialLocation.isEmpty() ? std::nullopt : std::optional<QString>(options.initialLocation));
    if (!options.initialNotification.isEmpty())
        openNotification(options.initialNotification);
}

void openLink(const QString &url)
{
    shell::openLocation(url);
}

void openNotification(const QString &json)
{
    shell::openNotification(json);
}

bool appIsMoving()
{
    return ui::SettleHold::count() > 0;
}

void appExit()
{
    shell::closeApp();
}

} // namespace ivra::app
