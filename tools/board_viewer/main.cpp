// board_viewer LESSON.json [--width W] [--board B] [--seconds S] [--png FILE]
// Shows the lesson's board in a window W wide (default 800), each step drawn over S seconds
// (default 4), as the lesson player will; with --png, writes the finished board instead.
// --board chooses the board width (640 or 1000) instead of the player's choice for W.
#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/engine/render/board_painter.h>
#include <whiteboard/engine/render/board_source.h>
#include <whiteboard/engine/render/lesson_board.h>
#include <whiteboard/engine/render/wb_fonts.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QWidget>

#include <cmath>
#include <cstdio>

using namespace ivra;
using namespace ivra::whiteboard;

namespace {

// The raster painter draws no further than this on a side.
constexpr int kMaxSide = 32767;

// Playback on the wall clock: step i runs from i·S to (i + 1)·S seconds.
class Playback final : public BoardSource {
public:
    // Takes ownership of the layout and gives each step the same length. The clock starts last, so
    // the time spent scheduling does not count as playback.
    Playback(std::unique_ptr<BoardLayout> layout, double scale, int steps, double secondsPerStep)
        : m_layout(std::move(layout))
        , m_scale(scale)
        , m_steps(steps)
        , m_secondsPerStep(secondsPerStep)
    {
        for (int i = 0; i < steps; ++i)
            m_layout->schedule(i, std::chrono::milliseconds(qRound64(secondsPerStep * 1000)));
        m_clock.start();
    }

    [[nodiscard]] double elapsedSteps() const
    {
        // Time measured in steps: at 4 seconds per step, 10 seconds give 2.5, which is step 2 half
        // drawn. While the clock runs the value is not capped and goes past the number of steps;
        // after finish() it is exactly that number, whatever the clock says.
        return m_finished ? m_steps : m_clock.elapsed() / 1000.0 / m_secondsPerStep;
    }
    void finish() { m_finished = true; }

    // Steps count from 0, so a result equal to m_steps means that all of them are drawn; status()
    // relies on this.
    int currentStep() const override { return std::min(int(elapsedSteps()), m_steps); }
    double stepProgress() const override { return elapsedSteps() - currentStep(); }
    double boardScale() const override { return m_scale; }
    const BoardLayout *boardLayout() const override { return m_layout.get(); }
    BoardStatus status() const override
    {
        return currentStep() < m_steps ? BoardStatus::playing : BoardStatus::finished;
    }
    // The palette lives in the layout, so the reference is good for as long as this object is.
    const WbPalette &palette() const override { return m_layout->palette; }

private:
    std::unique_ptr<BoardLayout> m_layout;
    double m_scale;
    int m_steps;
    double m_secondsPerStep;
    QElapsedTimer m_clock;
    bool m_finished = false;
};

class BoardView final : public QWidget {
public:
    // The fixed size keeps the scroll area from squeezing the board: what does not fit is
    // scrolled.
    BoardView(QWidget *parent, const Playback &playback, QSize size)
        : QWidget(parent)
        , m_playback(playback)
    {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), m_playback.palette().paper);
        painter.setRenderHint(QPainter::Antialiasing);
        BoardPainter(m_playback).paint(painter, size());
    }

private:
    // Not owned, so the playback must outlive the view. In main() it is declared before the window
    // and therefore destroyed after it.
    const Playback &m_playback;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("lesson"), QStringLiteral("lesson JSON file"));
    parser.addOption(
        { QStringLiteral("width"), QStringLiteral("view width"), QStringLiteral("W"), QStringLiteral("800") });
    parser.addOption({ QStringLiteral("board"), QStringLiteral("board width"), QStringLiteral("B") });
    parser.addOption(
        { QStringLiteral("seconds"), QStringLiteral("seconds per step"), QStringLiteral("S"), QStringLiteral("4") });
    parser.addOption(
        { QStringLiteral("png"), QStringLiteral("write the finished board here"), QStringLiteral("FILE") });
    parser.addHelpOption();
    parser.process(app);
    // showHelp() ends the program, so the argument read below is sure to exist.
    if (parser.positionalArguments().size() != 1)
        parser.showHelp(1);

    QFile file(parser.positionalArguments().at(0));
    // A file that cannot be opened and one that is not JSON both end up as no value and share one
    // message.
    const auto json = file.open(QIODevice::ReadOnly) ? Value::parseJson(file.readAll()) : std::nullopt;
    if (!json) {
        std::fprintf(stderr, "cannot read a JSON lesson from %s\n", qPrintable(file.fileName()));
        return 1;
    }
    WbFonts::preload();
    const Lesson lesson = Lesson::fromJson(*json);
    // Text that is not a number reads as 0 and is turned down by the range check below.
    const double viewWidth = parser.value(QStringLiteral("width")).toDouble();
    // The player's boards: 640 wide in views narrower than 600, else 1000.
    const double boardWidth = parser.isSet(QStringLiteral("board")) ? parser.value(QStringLiteral("board")).toDouble()
        : viewWidth < 600                                           ? 640
                                                                    : 1000;
    // The condition is written as "not within range" because comparisons with NaN are false: a
    // width of "nan" is refused too, which a test for "too small or too large" would let through.
    if (!(viewWidth > 0 && viewWidth < kMaxSide && boardWidth > 0 && boardWidth < kMaxSide)) {
        std::fprintf(stderr, "the view and board widths must be positive numbers below %d\n", kMaxSide);
        return 1;
    }
    // Pixels per board unit: a view of 800 on a board of 1000 gives 0.8.
    const double scale = viewWidth / boardWidth;
    // The layout works in board units, and viewWidth / scale leads back to the board width: 800 /
    // 0.8 = 1000.
    auto layout = layoutLessons(
        viewWidth / scale, false, WbPalette::fromBrand(QColor(0x1A, 0x23, 0x7E)), { lesson }, figures::figureEngine());
    const int steps = int(lesson.steps.size());
    // Back from board units to pixels, rounded up so that a last partial row is kept: 1000.5 units
    // at 0.8 are 800.4 pixels, hence 801.
    const double height = std::ceil(layout->heightUpTo(steps) * scale);
    // Checked before the conversion to int below, and in the same negated form as the widths.
    if (!(height < kMaxSide)) {
        std::fprintf(stderr, "the board is too tall to draw (%.0f pixels)\n", height);
        return 1;
    }
    const QSize size { int(viewWidth), int(height) };
    // The layout moves into the playback here, so its height had to be taken before.
    Playback playback(std::move(layout), scale, steps, parser.value(QStringLiteral("seconds")).toDouble());

    if (parser.isSet(QStringLiteral("png"))) {
        // Without this the clock would have only just started, and the image would show a barely
        // begun first step.
        playback.finish();
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        // An image whose memory cannot be had is null, and nothing could be painted on it.
        if (image.isNull()) {
            std::fprintf(stderr, "cannot allocate a %d x %d image\n", size.width(), size.height());
            return 1;
        }
        image.fill(playback.palette().paper);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        BoardPainter(playback).paint(painter, size);
        // The image format follows from the file name's suffix; a failed write gives exit code 1.
        return image.save(parser.value(QStringLiteral("png"))) ? 0 : 1;
    }
    QScrollArea window;
    auto *view = new BoardView(&window, playback, size);
    window.setWidget(view);
    // The extra 24 pixels leave room beside the board for the frame and scroll bar. A board taller
    // than 900 pixels opens at that height and scrolls.
    window.resize(size.width() + 24, std::min(size.height(), 900));
    // Nothing in the playback announces progress, so the view is repainted about 60 times a
    // second. Each paint reads the clock anew, so a late tick costs a frame but does not slow the
    // drawing.
    QTimer frames(&window);
    QObject::connect(&frames, &QTimer::timeout, view, [view] { view->update(); });
    frames.start(16);
    window.show();
    return app.exec();
}
