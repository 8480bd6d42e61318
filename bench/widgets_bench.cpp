// The widget program's costs: reload time in-process (from the app's reload notice seen in the
// shared folder to all four widgets read, given new timelines and redrawn), then the real
// program idle with its four default widgets for a while: CPU time and resident memory, read
// from /proc. Offscreen unless QT_QPA_PLATFORM says otherwise; temporary folders throughout.
// Usage: widgets_bench [idle seconds, default 60]

#include "process_sample.h"

#include <host/widget_host.h>
#include <model/payload.h>

#include <core/app_group_storage.h>
#include <ui/text/app_fonts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

using namespace ivra::widgets;

namespace {

constexpr int kReloads = 20;
constexpr double kGoalReloadMs = 50;
constexpr double kGoalRssMb = 40;

QString payloadWithStreak(int streak)
{
    return QStringLiteral(
        R"({"v":1,"signedIn":true,"lang":"en","rtl":false,"name":"Sam","streak":%1,)"
        R"("lastVisit":"%2","done":1,"goal":4,"cards":[{"q":"What is 2 + 2?","a":"4","s":"Maths","id":"s1"}],)"
        R"("wd":["M","T","W","T","F","S","S"],"t":{}})")
        .arg(streak)
        .arg(QDate::currentDate().toString(Qt::ISODate));
}

struct ReloadTimes {
    QList<double> program; // from the notice seen to all four widgets redrawn
    QList<double> app; // the app's side: the payload and the four notices written
};

ReloadTimes measureReloads(const QString &configPath)
{
    ivra::AppGroupStorage storage(QString::fromLatin1(kAppGroupId));
    WidgetHost host(configPath, [](const QUrl &) {});
    host.start();
    ReloadTimes times;
    for (int i = 0; i < kReloads; ++i) {
        QElapsedTimer clock;
        clock.start();
        if (!storage.setString(QStringLiteral("ivra"), payloadWithStreak(i + 1)).ok())
            return {};
        for (const IvraWidgetKind &kind : ivraWidgetKinds())
            (void)storage.requestReload(kind.kind);
        times.app << double(clock.nsecsElapsed()) / 1e6;
        // What the folder watch calls once the notice lands: read, new timelines, four redraws.
        int redrawn = 0;
        QList<QMetaObject::Connection> connections;
        for (WidgetWindow *window : host.windows())
            connections << QObject::connect(window->widgetSlot(), &WidgetSlot::entryChanged, [&redrawn] { ++redrawn; });
        clock.restart();
        host.watcher().check();
        times.program << double(clock.nsecsElapsed()) / 1e6;
        for (const auto &connection : connections)
            QObject::disconnect(connection);
        if (redrawn != int(host.windows().size()))
            return {};
        // The watch's own wake-ups for these writes find nothing new.
        QEventLoop loop;
        QTimer::singleShot(50, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return times;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("IVRA_SHARED_DIR", home.filePath(QStringLiteral("shared")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    QApplication app(argc, argv);
    const int idleSeconds = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
    ivra::ui::registerAppFonts();

    ReloadTimes times = measureReloads(home.filePath(QStringLiteral("bench-widgets.json")));
    if (times.program.isEmpty()) {
        std::fprintf(stderr, "could not write the payload or redraw the widgets\n");
        return 1;
    }
    std::sort(times.program.begin(), times.program.end());
    std::sort(times.app.begin(), times.app.end());
    std::printf(
        "reload of four widgets after a payload change: median %.1f ms, worst %.1f ms over %d (goal <= %.0f ms)\n",
        times.program.at(times.program.size() / 2), times.program.last(), int(times.program.size()), kGoalReloadMs);
    std::printf(
        "the app's write of payload and notices, for comparison: median %.1f ms\n", times.app.at(times.app.size() / 2));

    QProcess program;
    program.setProgram(QStringLiteral(IVRA_BENCH_WIDGETS));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "ivra-widgets did not start\n");
        return 1;
    }
    QThread::sleep(5); // start-up: fonts, first entries, windows
    const ivra::bench::ProcessSample before = ivra::bench::sampleProcess(program.processId());
    QThread::sleep(unsigned(idleSeconds));
    const ivra::bench::ProcessSample after = ivra::bench::sampleProcess(program.processId());
    program.terminate();
    program.waitForFinished(5000);
    std::printf("idle with four widgets for %d s: CPU %.3f s (goal 0 between entries), RSS %.1f MB (goal <= %.0f MB)\n",
        idleSeconds, after.cpuSeconds - before.cpuSeconds, after.rssMb, kGoalRssMb);
    return 0;
}
