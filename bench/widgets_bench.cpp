// The widget program's costs: reload time in-process (from the app's reload notice landing in
// the shared folder to all four widgets redrawn, through the folder watch), then the real
// program idle with its four default widgets for a while: CPU time and resident memory, read
// from /proc. Offscreen unless QT_QPA_PLATFORM says otherwise; temporary folders throughout.
// Usage: widgets_bench [idle seconds, default 60]

#include <host/widget_host.h>
#include <model/payload.h>

#include <core/app_group_storage.h>
#include <ui/text/app_fonts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <unistd.h>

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

// Milliseconds from the notice's write to the fourth redraw, for each reload.
QList<double> measureReloads(const QString &configPath)
{
    ivra::AppGroupStorage storage(QString::fromLatin1(kAppGroupId));
    WidgetHost host(configPath, [](const QUrl &) {});
    host.start();
    QList<double> times;
    for (int i = 0; i < kReloads; ++i) {
        if (!storage.setString(QStringLiteral("ivra"), payloadWithStreak(i + 1)).ok())
            return {};
        int redrawn = 0;
        QEventLoop loop;
        QList<QMetaObject::Connection> connections;
        for (WidgetWindow *window : host.windows()) {
            connections << QObject::connect(window->widgetSlot(), &WidgetSlot::entryChanged, &loop, [&] {
                if (++redrawn == int(host.windows().size()))
                    loop.quit();
            });
        }
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        QElapsedTimer clock;
        clock.start();
        for (const IvraWidgetKind &kind : ivraWidgetKinds())
            (void)storage.requestReload(kind.kind);
        loop.exec();
        times << double(clock.nsecsElapsed()) / 1e6;
        for (const auto &connection : connections)
            QObject::disconnect(connection);
    }
    return times;
}

struct ProcessSample {
    double cpuSeconds = 0;
    double rssMb = 0;
};

ProcessSample sample(qint64 pid)
{
    ProcessSample out;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(stat.readAll());
        // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
        const double ticks = double(sysconf(_SC_CLK_TCK));
        out.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                out.rssMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return out;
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

    QList<double> times = measureReloads(home.filePath(QStringLiteral("bench-widgets.json")));
    if (times.isEmpty()) {
        std::fprintf(stderr, "could not write the payload\n");
        return 1;
    }
    std::sort(times.begin(), times.end());
    std::printf("reload, notice to four redraws: median %.1f ms, worst %.1f ms over %d (goal <= %.0f ms)\n",
        times.at(times.size() / 2), times.last(), int(times.size()), kGoalReloadMs);

    QProcess program;
    program.setProgram(QStringLiteral(IVRA_BENCH_WIDGETS));
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start();
    if (!program.waitForStarted()) {
        std::fprintf(stderr, "ivra-widgets did not start\n");
        return 1;
    }
    QThread::sleep(5); // start-up: fonts, first entries, windows
    const ProcessSample before = sample(program.processId());
    QThread::sleep(unsigned(idleSeconds));
    const ProcessSample after = sample(program.processId());
    program.terminate();
    program.waitForFinished(5000);
    std::printf("idle with four widgets for %d s: CPU %.3f s (goal 0 between entries), RSS %.1f MB (goal <= %.0f MB)\n",
        idleSeconds, after.cpuSeconds - before.cpuSeconds, after.rssMb, kGoalRssMb);
    return 0;
}
