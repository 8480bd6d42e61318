/*
 * Runs the desktop widgets, or does one of two shorter jobs named on the command line.
 * "--snapshot" is looked for first and ends the program without touching the lock. "--add" is
 * checked before the application is created; its request then goes to the running program if that
 * holds the lock, or else into this program's own start. Wrong arguments give exit code 2 and a
 * failed job gives 1.
 */
#include "add_request.h"
#include "snapshot_command.h"
#include "widget_host.h"

#include <core/clock.h>
#include <ui/text/app_fonts.h>

#include <QApplication>
#include <QGuiApplication>
#include <QLockFile>

#include <cstdio>

using namespace ivra::widgets;

namespace {

int snapshot(int argc, char **argv, const QStringList &args)
{
    // A snapshot needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The constructor picks the platform plugin, so the variable has to be set before it. A
    // platform already chosen in the environment is kept.
    QGuiApplication app(argc, argv);
    ivra::ui::registerAppFonts();
    const auto parsed = parseSnapshotArgs(args);
    if (const QString *error = std::get_if<QString>(&parsed)) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 2;
    }
    if (const std::optional<QString> error = writeSnapshot(std::get<SnapshotArgs>(parsed), ivra::clock().now())) {
        std::fprintf(stderr, "%s\n", qPrintable(*error));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Copied before an application object exists, because its constructor removes the options it
    // knows from argv.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    if (const qsizetype at = args.indexOf(QStringLiteral("--snapshot")); at >= 0)
        return snapshot(argc, argv, args.mid(at + 1));
    // The app's widgets sheet asks for a widget this way, whether the program runs or not.
    std::optional<WidgetChoice> add;
    if (const qsizetype at = args.indexOf(QStringLiteral("--add")); at >= 0) {
        const auto parsed = parseAddArgs(args.mid(at + 1));
        if (const QString *error = std::get_if<QString>(&parsed)) {
            std::fprintf(stderr, "%s\n", qPrintable(*error));
            return 2;
        }
        add = std::get<WidgetChoice>(parsed);
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("IvraAI Widgets"));
    QApplication::setDesktopFileName(QStringLiteral("ivraai-widgets"));
    // The widgets stay when the last menu closes; only "Close all widgets" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);

    // One set of widgets per user: a second start (log-in autostart plus a manual one) ends.
    QLockFile lock(runtimeFile(QStringLiteral("ivraai-widgets.lock")));
    // With 0 the attempt does not wait. Once taken, the lock is held until main() returns.
    if (!lock.tryLock(0)) {
        if (add && !sendAddRequest(addRequestSocketPath(), *add)) {
            std::fprintf(stderr, "The running widgets did not take the request.\n");
            return 1;
        }
        // A plain second start is not an error: it says so and still ends with 0, as does a
        // request that was handed over.
        if (!add)
            std::fprintf(stderr, "The widgets are already running.\n");
        return 0;
    }

    ivra::ui::registerAppFonts();
    WidgetHost host(ivraPlacementsPath(), ivraOpenThroughHost);
    QObject::connect(&host, &WidgetHost::quitRequested, &app, &QApplication::quit);
    // Created only after the lock is taken, since listen() removes whatever socket file is at that
    // path.
    AddRequestServer requests(addRequestSocketPath(), &app);
    QObject::connect(&requests, &AddRequestServer::addRequested, &host,
        [&host](const WidgetChoice &choice) { host.addWidget(choice.kind, choice.family); });
    // A failure is logged by listen() itself, and the widgets run on without taking requests.
    requests.listen();
    std::optional<IvraPlacement> asked;
    if (add)
        asked = IvraPlacement { add->kind, add->family, std::nullopt };
    // When "--add" is what started the program, the widget goes straight to the host instead of
    // through the socket.
    host.start(asked);
    return QApplication::exec();
}
