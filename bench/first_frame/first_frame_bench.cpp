// Time from starting a program to its first painted frame: the app (in screenshot mode, with a
// fresh data folder, first with an empty font cache and then with the cache its first run
// filled) against an empty Qt window, each started the same way, as medians of several runs.
//
//   first_frame_bench [runs]
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

struct Frame {
    double ms = -1; // from the start of the process, as seen by this program
    double peakMb = 0; // as the program reported at that frame
};

// Starts program and waits for its first-frame line; the program is ended right after.
Frame firstFrame(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    static const QRegularExpression line(
        QStringLiteral("First frame painted after \\d+ ms \\(peak memory ([0-9.]+) MB\\)"));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProgram(program);
    process.setArguments(arguments);
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start();
    QByteArray seen;
    Frame frame;
    while (process.waitForReadyRead(30000) || process.state() == QProcess::Running) {
        seen += process.readAllStandardError();
        if (const auto match = line.match(QString::fromUtf8(seen)); match.hasMatch()) {
            frame = { double(clock.nsecsElapsed()) / 1e6, match.captured(1).toDouble() };
            break;
        }
        if (clock.elapsed() > 60000)
            break;
    }
    process.kill();
    process.waitForFinished();
    return frame;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString bare = QStringLiteral(IVRA_BENCH_BARE_WINDOW);
    const QString ivra = QStringLiteral(IVRA_BENCH_APP);

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    if (!base.contains(QStringLiteral("QT_QPA_PLATFORM")))
        base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::vector<double> bareMs, coldMs, warmMs;
    double barePeak = 0, appPeak = 0;
    for (int run = 0; run < runs; ++run) {
        const Frame reference = firstFrame(bare, {}, base);
        bareMs.push_back(reference.ms);
        barePeak = reference.peakMb;

        // Each run is a new installation: its own data, preferences and caches.
        QTemporaryDir home;
        QProcessEnvironment environment = base;
        for (const char *folder : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
            environment.insert(QLatin1String(folder), home.path() + u'/' + QLatin1String(folder));
        const QStringList arguments = { QStringLiteral("--screenshot"), home.path() + QStringLiteral("/shot.png") };
        coldMs.push_back(firstFrame(ivra, arguments, environment).ms);
        const Frame warm = firstFrame(ivra, arguments, environment);
        warmMs.push_back(warm.ms);
        appPeak = warm.peakMb;
    }
    const double reference = median(bareMs);
    std::printf("bare Qt window: first frame %.0f ms (peak memory %.1f MB)\n", reference, barePeak);
    std::printf("app, empty font cache: first frame %.0f ms, ratio %.2f\n", median(coldMs), median(coldMs) / reference);
    std::printf("app, later start: first frame %.0f ms (peak memory %.1f MB), ratio %.2f\n", median(warmMs), appPeak,
        median(warmMs) / reference);
    return 0;
}
