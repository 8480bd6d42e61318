// The onboarding's animated scenes, each played for 10 s in real time and painted at 60 Hz
// into a 600 x 533 picture (the largest demo box), as the page shows them. Prints per scene
// the paint times (p50, p99, max; goal: p99 within 8 ms) and the CPU time per second of
// playback, clocks and painting together (goal: at most 25 % of one core). Beside the p99 frame,
// the p99 of the painting thread's own CPU time a frame: on a loaded machine the wall time also
// holds the time the thread waited for a core.
// Usage: onboarding_scenes_bench [seconds per scene, default 10] [scene name: only that one]
#include <i18n/localizations.h>
#include <onboarding/scenes/scenes.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <ui/device/haptics.h>
#include <ui/text/app_fonts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace ivra::onboarding;

constexpr double kFrameGoalMs = 8;
constexpr double kCpuGoal = 0.25;
constexpr int kFrameMs = 16;

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

struct Scene {
    const char *name;
    std::function<QWidget *()> make;
};

// Plays one scene for seconds and reports; false when it misses a goal.
bool measure(const Scene &scene, int seconds)
{
    std::unique_ptr<QWidget> widget(scene.make());
    widget->resize(600, 533);
    QImage picture(600, 533, QImage::Format_ARGB32_Premultiplied);
    std::vector<double> frameMs;
    std::vector<double> threadMs;
    QTimer frames;
    QObject::connect(&frames, &QTimer::timeout, [&] {
        QElapsedTimer frame;
        const double threadBefore = threadCpuMs();
        frame.start();
        picture.fill(QColor(0x0B, 0x12, 0x47));
        widget->render(&picture, {}, {}, QWidget::DrawChildren);
        frameMs.push_back(double(frame.nsecsElapsed()) / 1e6);
        threadMs.push_back(threadCpuMs() - threadBefore);
    });
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    frames.start(kFrameMs);
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    frames.stop();
    const double cpu = (cpuSeconds() - cpuBefore) / (double(wall.elapsed()) / 1000);
    const double p99 = percentile(frameMs, 0.99);
    std::printf("%-14s frames %4zu  p50 %5.2f ms  p99 %5.2f ms  max %6.2f ms  cpu %5.1f %%  thread p99 %5.2f ms\n",
        scene.name, frameMs.size(), percentile(frameMs, 0.5), p99,
        frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end()), cpu * 100, percentile(threadMs, 0.99));
    return p99 <= kFrameGoalMs && cpu <= kCpuGoal;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    const int seconds = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10;
    QTemporaryDir dir;
    ivra::Preferences::setInstancePath(dir.filePath(QStringLiteral("preferences.json")));
    ivra::ui::registerAppFonts();
    ivra::i18n::FFLocalizationsDelegate::load(ivra::i18n::createLocale(QStringLiteral("en")));

    const QStringList items { QStringLiteral("Tuned for computer science"), QStringLiteral("Focus: Memorizing"),
        QStringLiteral("AI tutor and Snap & Solve ready"), QStringLiteral("Daily study goal set") };
    const QStringList lines { QStringLiteral("Analyzing your answers…"), QStringLiteral("Matching tools…"),
        QStringLiteral("Adding the final touches…") };
    // A desktop's silent haptics and the system clock, as the app gives the scenes.
    ivra::ui::Haptics haptics;
    const ivra::Clock &clock = ivra::clock();
    const Scene scenes[] = {
        { "welcome", [] { return scenes::welcome(nullptr); } },
        { "memory chart", [] { return scenes::memoryChart(nullptr); } },
        { "swipe deck",
            [&] {
                return scenes::swipeDeck(
                    nullptr, haptics, clock, [](int, bool) {}, [] {});
            } },
        { "tutor", [] { return scenes::tutorDemo(nullptr); } },
        { "snap", [] { return scenes::snapDemo(nullptr); } },
        { "record", [] { return scenes::recordDemo(nullptr); } },
        { "study", [] { return scenes::studyDemo(nullptr); } },
        { "notify", [] { return scenes::notifyDemo(nullptr, QStringLiteral("Lina")); } },
        { "plan lab", [&] { return scenes::planLab(nullptr, haptics, items, lines, [] {}); } },
        { "reviews", [] { return scenes::reviews(nullptr); } },
        { "emoji badge", [] { return scenes::emojiBadge(nullptr, QStringLiteral("🎓"), Motion::toss); } },
    };
    // One scene alone, for a profile of it.
    const QString only = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    bool met = true;
    for (const Scene &scene : scenes) {
        if (only.isEmpty() || only == QLatin1String(scene.name))
            met = measure(scene, seconds) && met;
    }
    std::printf(met ? "every scene within its goals\n" : "some scene misses a goal\n");
    ivra::Preferences::setInstancePath({});
    return met ? 0 : 1;
}
