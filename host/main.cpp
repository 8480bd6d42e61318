#include "host_args.h"
#include "password_reset.h"
#include "screenshot_taker.h"
#include "single_instance.h"
#include "terminal_prompt.h"

#include <app/app_module.h>
#include <core/heap_policy.h>
#include <firebase/embedded/embedded_auth.h>
#include <firebase/firebase_app.h>
#include <ui/text/font_configuration.h>

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>
#include <iostream>

#include <unistd.h>

namespace {

int usageError(const QString &message)
{
    std::fprintf(stderr,
        "%s\nusage: ivra [ivraai://...] [--location /path] [--notification JSON] [--screenshot FILE]\n"
        "       ivra --reset-password EMAIL\n",
        qPrintable(message));
    return 2;
}

// Works on the accounts of the project the app would open, without the app or a running
// instance, and without a display: no QApplication is made for it.
int resetPasswordOnTerminal(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const auto args = ivra::host::parseHostArgs(QCoreApplication::arguments().mid(1));
    if (!args)
        return usageError(args.error().message);
    using ivra::firebase::FirebaseApp;
    const auto options = FirebaseApp::configuredOptions().value_or(ivra::firebase::FirebaseOptions::embedded());
    ivra::host::TerminalPrompt prompt(std::cin, std::cerr, STDIN_FILENO);
    return ivra::host::resetPassword(FirebaseApp::defaultProjectDir(options), args->resetPasswordEmail, prompt,
        ivra::firebase::EmbeddedAuth::kDefaultPasswordIterations);
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer started;
    started.start();
    ivra::keepFreedHeapForReuse();
    QStringList rawArguments;
    for (int i = 1; i < argc; ++i)
        rawArguments << QString::fromLocal8Bit(argv[i]);
    if (ivra::host::asksForPasswordReset(rawArguments))
        return resetPasswordOnTerminal(argc, argv);

    // The system's font configuration is parsed while Qt and the app's services start; the first
    // window takes it.
    ivra::ui::beginLoadingSystemFontConfiguration();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("IvraAI"));
    QApplication::setOrganizationName(QStringLiteral("IvraAI"));
    QGuiApplication::setDesktopFileName(QStringLiteral("ivraai"));

    const auto args = ivra::host::parseHostArgs(QApplication::arguments().mid(1));
    if (!args)
        return usageError(args.error().message);

    if (!args->screenshotPath.isEmpty()) {
        // A screenshot run stands on its own: it neither hands over to nor serves a running app.
        new ivra::host::ScreenshotTaker(args->screenshotPath, started, &ivra::app::appIsMoving, &app);
    } else {
        auto *instance = new ivra::host::SingleInstance(ivra::host::SingleInstance::defaultSocketPath(), &app);
        if (instance->start(args->link, args->notification) == ivra::host::SingleInstance::Start::HandedOff)
            return 0;
        QObject::connect(instance, &ivra::host::SingleInstance::linkReceived, &app, &ivra::app::openLink);
        QObject::connect(
            instance, &ivra::host::SingleInstance::notificationReceived, &app, &ivra::app::openNotification);
    }

    ivra::app::appMain({ args->location, args->notification });
    const int status = app.exec();
    ivra::app::appExit();
    return status;
}
