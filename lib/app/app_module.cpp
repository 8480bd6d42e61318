#include "app_module.h"

#include <app/app_main.h>

#include <core/log.h>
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
    // Tapped notifications are acted on once the push handler exists; until then they are
    // only noted.
    Q_UNUSED(json);
    log(QStringLiteral("Opened notification"));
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
