#include "host_args.h"
#include "screenshot_taker.h"
#include "single_instance.h"

#include <app/app_module.h>
#include <ui/text/app_fonts.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("IvraAI"));
    QApplication::setOrganizationName(QStringLiteral("IvraAI"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ivraai"));

    const auto args = ivra::host::parseHostArgs(QApplication::arguments().mid(1));
    if (!args) {
        std::fprintf(stderr, "%s\nusage: ivra [ivraai://...] [--location /path] [--notification JSON] [--screenshot FILE]\n",
                     qPrintable(args.error().message));
        return 2;
    }

    if (!args->screenshotPath.isEmpty()) {
        // A screenshot run stands on its own: it neither hands over to nor serves a running app.
        new ivra::host::ScreenshotTaker(args->screenshotPath, &app);
    } else {
        auto *instance = new ivra::host::SingleInstance(ivra::host::SingleInstance::defaultSocketPath(), &app);
        if (instance->start(args->link, args->notification) == ivra::host::SingleInstance::Start::HandedOff)
            return 0;
        QObject::connect(instance, &ivra::host::SingleInstance::linkReceived, &app, &ivra::app::openLink);
        QObject::connect(instance, &ivra::host::SingleInstance::notificationReceived, &app, &ivra::app::openNotification);
    }

    ivra::ui::registerAppFonts();
    ivra::app::appMain({args->location, args->notification});
    return app.exec();
}
