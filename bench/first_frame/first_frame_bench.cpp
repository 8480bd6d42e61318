// Time from starting a program to its first painted frame: the app (in screenshot mode, with a
// fresh data folder, first with an empty font cache and then with the cache its first run
// filled) against an empty Qt window, each started the same way, as medians of several runs.
// The app starts on the embedded backend, and on the cloud backend against the emulators when
// they are installed; each line also gives the shared objects mapped at the first frame.
//
//   first_frame_bench [runs] [embedded|cloud]
#include <support/emulators/cloud_emulators.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr double kLaterStartGoal = 2;
constexpr double kEmptyFontCacheGoal = 2.5;

struct Frame {
    double ms = -1; // from the start of the process, as seen by this program
    double peakMb = 0; // as the program reported at that frame
    int objects = 0; // shared objects mapped then, as the program reported (older builds do not)
};

// Starts program and waits for its first-frame line; the program is ended right after.
Frame firstFrame(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    // Builds from before the count of shared objects say only the memory.
    static const QRegularExpression line(
        QStringLiteral("First frame painted after \\d+ ms \\(peak memory ([0-9.]+) MB(?:, (\\d+) shared objects)?\\)"));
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
            frame = { double(clock.nsecsElapsed()) / 1e6, match.captured(1).toDouble(), match.captured(2).toInt() };
            break;
        }
        if (clock.elapsed() > 60000)
            break;
    }
    process.kill();
    process.waitForFinished();
    if (frame.ms < 0)
        std::fprintf(stderr, "%s printed no first frame:\n%s\n", qPrintable(program), seen.constData());
    return frame;
}

QString objectsText(const Frame &frame)
{
    return frame.objects > 0 ? QStringLiteral(", %1 shared objects mapped").arg(frame.objects) : QString();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// The cloud project's configuration where the app looks for it, and the emulators' addresses.
void pointAtEmulators(
    const ivra::test::CloudEmulators &emulators, const QString &configHome, QProcessEnvironment &environment)
{
    QDir().mkpath(configHome + QStringLiteral("/IvraAI"));
    QFile plist(configHome + QStringLiteral("/IvraAI/GoogleService-Info.plist"));
    if (!plist.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(plist.fileName()));
    plist.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                               "<key>PROJECT_ID</key><string>%1</string>"
                               "<key>API_KEY</key><string>fake-api-key</string>"
                               "<key>STORAGE_BUCKET</key><string>%2</string></dict></plist>\n")
                    .arg(QLatin1String(ivra::test::CloudEmulators::kProjectId),
                        QLatin1String(ivra::test::CloudEmulators::kBucket))
                    .toUtf8());
    environment.insert(QStringLiteral("FIREBASE_AUTH_EMULATOR_HOST"), emulators.authHost());
    environment.insert(QStringLiteral("FIREBASE_STORAGE_EMULATOR_HOST"), emulators.storageHost());
    environment.insert(QStringLiteral("FIRESTORE_EMULATOR_HOST"), emulators.documentsHost());
    environment.insert(QStringLiteral("IVRA_FUNCTIONS_URL"), emulators.functionsUrl());
}

// One backend's starts: each run a new installation (its own data, preferences and caches),
// started first with nothing in its font cache and then again.
struct Starts {
    const char *name;
    const ivra::test::CloudEmulators *emulators = nullptr; // none: the embedded backend
    std::vector<double> coldMs, warmMs;
    Frame cold, warm; // the last run's

    void run(const QString &app, const QProcessEnvironment &base)
    {
        QTemporaryDir home;
        QProcessEnvironment environment = base;
        for (const char *folder : { "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME" })
            environment.insert(QLatin1String(folder), home.path() + u'/' + QLatin1String(folder));
        if (emulators)
            pointAtEmulators(*emulators, home.path() + QStringLiteral("/XDG_CONFIG_HOME"), environment);
        const QStringList arguments = { QStringLiteral("--screenshot"), home.path() + QStringLiteral("/shot.png") };
        cold = firstFrame(app, arguments, environment);
        coldMs.push_back(cold.ms);
        warm = firstFrame(app, arguments, environment);
        warmMs.push_back(warm.ms);
    }

    void print(double reference) const
    {
        std::printf("app on the %s backend, empty font cache: first frame %.0f ms%s, ratio %.2f (goal %.1f)\n", name,
            median(coldMs), qPrintable(objectsText(cold)), median(coldMs) / reference, kEmptyFontCacheGoal);
        std::printf("app on the %s backend, later start: first frame %.0f ms (peak memory %.1f MB)%s, ratio %.2f "
                    "(goal %.1f)\n",
            name, median(warmMs), warm.peakMb, qPrintable(objectsText(warm)), median(warmMs) / reference,
            kLaterStartGoal);
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString bare = QStringLiteral(IVRA_BENCH_BARE_WINDOW);
    const QString ivra = QStringLiteral(IVRA_BENCH_APP);

    QProcessEnvironment base = QProcessEnvironment::systemEnvironment();
    if (!base.contains(QStringLiteral("QT_QPA_PLATFORM")))
        base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    std::vector<Starts> backends;
    if (only != u"cloud")
        backends.push_back({ "embedded" });
    std::unique_ptr<ivra::test::CloudEmulators> emulators;
    if (only != u"embedded") {
        emulators = std::make_unique<ivra::test::CloudEmulators>();
        QString failed = emulators->startDocuments();
        if (failed.isEmpty())
            failed = emulators->start();
        if (failed.isEmpty())
            backends.push_back({ "cloud", emulators.get() });
        else
            std::printf("cloud backend not measured: %s\n", qPrintable(failed));
    }

    std::vector<double> bareMs;
    Frame reference;
    for (int run = 0; run < runs; ++run) {
        reference = firstFrame(bare, {}, base);
        bareMs.push_back(reference.ms);
        for (Starts &backend : backends)
            backend.run(ivra, base);
    }
    std::printf("bare Qt window: first frame %.0f ms (peak memory %.1f MB)%s\n", median(bareMs), reference.peakMb,
        qPrintable(objectsText(reference)));
    for (const Starts &backend : backends)
        backend.print(median(bareMs));
    return 0;
}
