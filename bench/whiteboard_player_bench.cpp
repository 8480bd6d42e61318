// The lesson player at work: a 40-step lesson with narration played on the fake audio player in
// real time for 20 s, the board painted into a 1000 x 900 view on every frame whose ink changed,
// as the page does. Prints the CPU time per second of playback (goal: at most 15 % of one core)
// and the painted frames' times (p50, p99, max; goal: every frame within 4 ms). Then a session of
// 300 steps (eight questions) in virtual time, with the resident memory after every 50 steps:
// it should grow with the board's ink only, not with the time played.
#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/player/whiteboard_controller.h>

#include <core/clock.h>
#include <core/log.h>
#include <core/preferences.h>
#include <media/fake_media.h>
#include <ui/device/fake_device.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using namespace ivra;
using namespace ivra::whiteboard;

// Two measurements, each with its own WhiteboardController, are fed by an in-process stub that
// generates lessons, so no network time enters the figures. In the first, the event loop drives
// the player and the repaint signal runs the painter, which is timed. In the second, a loop moves
// a fake clock by hand and asks a new question whenever playback has stopped. Both controllers
// receive the device, clock and media when constructed, so main and sessionMemory put the fakes in
// place first. Only the first measurement decides the exit code.
constexpr int kLessonSteps = 40;
constexpr int kPlayMs = 20'000;
constexpr qint64 kStepAudioMs = 3000;
constexpr int kSessionSteps = 300;
constexpr double kCpuGoal = 0.15;
constexpr double kFrameGoalMs = 4;

// The mix of drawings depends on the index within the lesson, the numbers shown on the offset too.
// Each step draws a text and an equation, each fifth adds a heading and each third adds bullets:
// 40 steps give 80 + 8 + 14 = 102 drawings.
Lesson benchLesson(int steps, int offset)
{
    ValueList list;
    for (int i = 0; i < steps; ++i) {
        const QString n = QString::number(offset + i);
        ValueList draw;
        if (i % 5 == 0)
            draw.emplace_back(ValueMap { { "type", "heading" }, { "text", "Part " + n } });
        draw.emplace_back(
            ValueMap { { "type", "text" }, { "text", "Step " + n + ": we move every term with x to the left." } });
        draw.emplace_back(
            ValueMap { { "type", "equation" }, { "text", n + "x + 3 = " + QString::number(offset + i + 11) } });
        if (i % 3 == 0)
            draw.emplace_back(
                ValueMap { { "type", "bullets" }, { "items", ValueList { "Subtract 3", "Divide by " + n } } });
        list.emplace_back(
            ValueMap { { "say", "Now step " + n + " of the lesson, said slowly and clearly." }, { "draw", draw } });
    }
    return Lesson::fromJson(ValueMap { { "title", "Bench lesson" }, { "language", "en" }, { "steps", list } });
}

// Answers at once: a lesson of the asked size, a few bytes of "speech" for every step.
class BenchApi final : public WhiteboardApi {
public:
    int steps = kLessonSteps;
    int asked = 0;
    QCoro::Task<ApiResult<Lesson>> lesson(LessonRequest, const QObject *) override
    {
        // The counter is read before it goes up, so with 40 steps the first lesson is numbered
        // from 0 and the second from 40.
        co_return benchLesson(steps, steps * asked++);
    }
    QCoro::Task<ApiResult<QByteArray>> tts(QString text, QString, QString, QString, const QObject *) override
    {
        co_return text.toUtf8();
    }
    QCoro::Task<ApiResult<std::vector<SessionSummary>>> sessions(const QObject *) override
    {
        co_return std::vector<SessionSummary>();
    }
};

// User plus system time of the whole process, all threads included. It is a running total, so only
// the difference between two calls means anything.
double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

qint64 residentBytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The line holds a count in kB after the label, hence the factor of 1024; -1 means that no
    // figure could be read.
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Takes the value at index p * n, rounded down: for 250 frames p99 is index 247 of the sorted
    // copy. The cap keeps p = 1 inside the vector.
    return values[std::min(values.size() - 1, size_t(p * double(values.size())))];
}

void runFor(int realMs)
{
    // A nested event loop keeps timers and repaints running during the wait; a plain sleep on this
    // thread would stall them.
    QEventLoop loop;
    QTimer::singleShot(realMs, &loop, &QEventLoop::quit);
    loop.exec();
}

bool playInRealTime()
{
    BenchApi api;
    WhiteboardController controller(api, Preferences::instance(), { ui::device(), ivra::clock(), media::media() },
        WbPalette::fromBrand(QColor(0x6C, 0x4C, 0xF5)), nullptr);
    controller.setLocale(QStringLiteral("en"));
    controller.setWidth(1000);
    QImage view(1000, 900, QImage::Format_ARGB32_Premultiplied);
    const BoardPainter painter(controller);
    std::vector<double> frameMs;
    QObject::connect(&controller.repaint(), &ChangeNotifier::changed, &controller, [&] {
        QElapsedTimer frame;
        frame.start();
        view.fill(Qt::white);
        // With a view 900 high, the focus is held at y 495: a focus at 800 moves the board up by
        // 305, and one above 495 leaves the top in place.
        QPainter p(&view);
        // The view follows the ink being drawn, as the page scrolls.
        p.translate(0, -std::max(0.0, controller.playback().focusY() - 0.55 * view.height()));
        painter.paint(p, QSizeF(1000, controller.board().heightUpTo(controller.currentStep())));
        frameMs.push_back(double(frame.nsecsElapsed()) / 1e6);
    });
    auto asked = controller.session().ask(QStringLiteral("Bench question"));
    runFor(100);
    if (controller.status() != BoardStatus::playing) {
        std::fprintf(stderr, "the lesson did not start\n");
        return false;
    }
    // Frames painted during the start-up wait are dropped, so that the times cover the same
    // stretch as the CPU figure.
    frameMs.clear();
    const double cpuBefore = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    runFor(kPlayMs);
    // Divides by the measured time, since the loop may overrun its timer: 2.4 s of CPU over 20 s
    // gives 0.12.
    const double cpu = (cpuSeconds() - cpuBefore) / (double(wall.elapsed()) / 1000);
    const double p50 = percentile(frameMs, 0.5);
    const double p99 = percentile(frameMs, 0.99);
    const double worst = frameMs.empty() ? 0 : *std::max_element(frameMs.begin(), frameMs.end());
    std::printf("playback: %.1f s, %d steps started, %zu frames painted\n", double(wall.elapsed()) / 1000,
        controller.playback().stepSerial(), frameMs.size());
    std::printf("cpu: %.1f %% of one core per second of playback (goal <= %.0f %%)\n", cpu * 100, kCpuGoal * 100);
    std::printf("frame: p50 %.2f ms, p99 %.2f ms, max %.2f ms (goal <= %.0f ms)\n", p50, p99, worst, kFrameGoalMs);
    // The slowest frame decides, not p99: a single one above 4 ms fails the run.
    return cpu <= kCpuGoal && worst <= kFrameGoalMs;
}

void sessionMemory()
{
    // Must come before the controller, which is handed ivra::clock() at construction. Nothing is
    // painted in this session.
    ScopedFakeClock clock;
    BenchApi api;
    WhiteboardController controller(api, Preferences::instance(), { ui::device(), ivra::clock(), media::media() },
        WbPalette::fromBrand(QColor(0x6C, 0x4C, 0xF5)), nullptr);
    controller.setLocale(QStringLiteral("en"));
    controller.setWidth(1000);
    std::vector<QCoro::Task<bool>> asked;
    int reported = 0;
    int played = 0;
    while (played < kSessionSteps) {
        if (controller.status() != BoardStatus::playing) {
            // Set before asking, because the stub reads it when it builds the lesson. With 280
            // steps played, the last lesson gets min(40, 20) = 20.
            api.steps = std::min(kLessonSteps, kSessionSteps - played);
            asked.push_back(controller.session().ask(QStringLiteral("Question %1").arg(api.asked + 1)));
        }
        clock->advance(16);
        QCoreApplication::processEvents();
        played = controller.playback().stepSerial();
        if (played >= reported + 50) {
            // Rounded down to a multiple of 50, so a report made at step 53 still leaves the next
            // one due at 100.
            reported = played / 50 * 50;
            std::printf("memory: %3d steps, %zu ink items, RSS %.1f MB\n", played,
                controller.board().layout() ? controller.board().layout()->items.size() : 0,
                double(residentBytes()) / (1024 * 1024));
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const LogCapture quiet;
    QTemporaryDir dir;
    // Has to precede playInRealTime, where Preferences::instance() is first used here.
    Preferences::setInstancePath(dir.filePath(QStringLiteral("preferences.json")));
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia media;
    media->setAudioDuration(kStepAudioMs);
    const bool met = playInRealTime();
    sessionMemory();
    Preferences::setInstancePath({});
    return met ? 0 : 1;
}
