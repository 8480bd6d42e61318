/*
 * Tests the glow button, kinetic text, toast, confetti, box shadows, widget swapping, card, round
 * icon, field, backdrop and scroll area by building real widgets and driving them with synthetic
 * input. Time moves through the fixture's fake clock, so a state such as the middle of a press is
 * reached by advancing a number of milliseconds. Painting is checked by comparing two pictures of
 * the same thing, a partial or cached one against a full one, with one level of difference allowed
 * for rounding. The clock and the widgets carry their state from one step to the next inside a
 * test, so the order of steps matters there.
 */
#include "i18n/use_locale.h"
#include "support/image_gap.h"
#include "support/text_fit.h"

#include <core/bidi.h>
#include <core/clock.h>
#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui/overlay/messenger.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/confetti.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/swap_widget.h>
#include <ui_kit/kit/toast.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

using namespace ivra;
using ivra::test::levelsApart;
using namespace ivra::kit;

namespace {

// Shared by the tests that need a locale or a clock. The shadow and swap tests use plain TEST,
// since nothing they check depends on time.
class KitTest : public LocaleTest {
protected:
    // Made anew for each test, so the milliseconds advanced in a test add up from its own start.
    // An advance moves the animations on without any real waiting.
    ScopedFakeClock m_clock;
};

// Each row builds a fresh button, clicks it once and compares what it does with how it looks. The
// two differ: loading or having no action stops the tap but leaves full opacity and the glow,
// while only the disabled row fades to 0.45 and loses its glow.
TEST_F(KitTest, GlowButtonReactsOnlyWhileActive)
{
    // The taps column is the expected answer twice over: whether the click reached onTap and
    // whether isActive() says so.
    struct Case {
        const char *name;
        bool enabled;
        bool loading;
        bool withTap;
        bool taps;
        double opacity;
        bool glows;
    };
    const Case cases[] = {
        { "active", true, false, true, true, 1, true },
        { "loading", true, true, true, false, 1, true },
        { "disabled", false, false, true, false, 0.45, false },
        { "no action", true, false, false, false, 1, true },
    };
    for (const Case &c : cases) {
        int taps = 0;
        QWidget window;
        // Without withTap the callback is a null std::function, which is how a button without an
        // action is described, rather than by a callback doing nothing.
        auto *button = new IvraGlowButton(&window, kGlowButtonStyle,
            { .label = QStringLiteral("Solve"),
                .onTap = c.withTap ? std::function<void()>([&taps] { ++taps; }) : nullptr,
                .enabled = c.enabled,
                .loading = c.loading,
                .height = 54 });
        button->setGeometry(20, 20, 300, 54);
        window.show();
        // Longer than the 250 ms fade, so the opacity read below is a settled value and not one on
        // its way.
        m_clock->advance(300);
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(taps > 0, c.taps) << c.name;
        EXPECT_EQ(button->isActive(), c.taps) << c.name;
        EXPECT_DOUBLE_EQ(button->opacity(), c.opacity) << c.name;
        EXPECT_EQ(button->glows().size(), c.glows ? 1u : 0u) << c.name;
        EXPECT_EQ(button->sizeHint().height(), 54);
    }
}

// A label with too little room takes the next smaller sizes of the type scale down to 14, then a
// second line; only a word longer than the whole button is cut, and the page check names it.
TEST_F(KitTest, GlowButtonLabelsGiveWayBeforeTheyAreCut)
{
    const QString label = QStringLiteral("Sign in again to delete");
    // Measures the label in the weight expected on the button, so the cases below get their widths
    // from the font itself and hold for whatever advances it has.
    const auto advanceAt
        = [&](double size) { return QFontMetricsF(i18n::ivraFont(size, 800).font).horizontalAdvance(label); };
    const auto lineAt = [](double size) { return QFontMetricsF(i18n::ivraFont(size, 800).font).height(); };
    // The horizontal padding on both sides plus 2 px to spare. The width is cut to a whole number
    // when the geometry is set, which takes less than 1 px, so a label meant to fit exactly still
    // does.
    const double padding = 2 * kGlowButtonStyle.paddingX + 2;
    struct Case {
        const char *name;
        QString label;
        double width;
        int lines;
        double size; // 0: not checked
        bool cut;
    };
    // Each width is made to fit one size and not the one above: room for the label at 16 is too
    // little for it at 18. At 0.7 of the length at 14 no single line can hold it, but two can. The
    // last row is one word, so it has no place to break and must be cut.
    const Case cases[] = {
        { "room to spare", label, advanceAt(18) + padding, 1, 18, false },
        { "a size smaller", label, advanceAt(16) + padding, 1, 16, false },
        { "two sizes smaller", label, advanceAt(14) + padding, 1, 14, false },
        { "two lines", label, advanceAt(14) * 0.7 + padding, 2, 0, false },
        { "a word longer than the button", QStringLiteral("Rechtsschutzversicherungsgesellschaften"), 120, 1, 14,
            true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        window.resize(500, 120);
        auto *button = new IvraGlowButton(&window, kGlowButtonStyle, { .label = c.label, .onTap = [] {} });
        button->setGeometry(20, 20, int(c.width), 56);
        window.show();
        m_clock->advance(300);
        const QList<ivra::test::TextRun> runs = ivra::test::textRuns(button);
        QString shown;
        // Vertical centres rounded to whole pixels, kept as a set: several runs on one line count
        // once, so the set's size is the number of lines.
        QSet<int> lines;
        for (const ivra::test::TextRun &run : runs) {
            shown += run.text;
            lines.insert(qRound(run.box.center().y()));
            // Line height stands for the font size here, as a run gives its box. The two-line row
            // leaves the size open and skips this.
            if (c.size > 0) {
                EXPECT_NEAR(run.box.height(), lineAt(c.size), 0.5) << run.text.toStdString();
            }
        }
        EXPECT_EQ(lines.size(), c.lines);
        // The character is the ellipsis that elided text ends with, expected just where the case
        // says the label is cut.
        EXPECT_EQ(shown.contains(QChar(0x2026)), c.cut) << shown.toStdString();
        if (!c.cut) {
            // Spaces are dropped on both sides, because a line break may swallow the space between
            // two words. What remains shows that no letter was lost or doubled.
            EXPECT_EQ(shown.simplified().remove(u' '), c.label.simplified().remove(u' '));
        }
        const QString faults = ivra::test::describeTextFaults(&window);
        // The page check has to agree with what was drawn: it reports the cut word and stays
        // silent about elision for labels that only shrank or wrapped.
        EXPECT_EQ(faults.contains(QStringLiteral("elided")), c.cut) << faults.toStdString();
    }
}

// Follows one button through a press, a release and then disabling, reading the animated values
// part way and at the end. The steps share the clock and the button, so each starts from where the
// one before came to rest.
TEST_F(KitTest, GlowButtonShrinksWhilePressedAndFadesWhenDisabled)
{
    QWidget window;
    int taps = 0;
    auto *button = new IvraGlowButton(
        &window, kGlowButtonStyle, { .label = QStringLiteral("Go"), .onTap = [&taps] { ++taps; } });
    button->setGeometry(0, 0, 200, 56);
    window.show();
    QTest::mousePress(button, Qt::LeftButton);
    // Half of the 120 ms press: from 1 towards 0.96 the middle is 0.98. The tolerance leaves room
    // for the curve and for the frame the clock lands on.
    m_clock->advance(60);
    EXPECT_NEAR(button->scale(), 0.98, 0.005);
    m_clock->advance(60);
    EXPECT_DOUBLE_EQ(button->scale(), 0.96);
    QTest::mouseRelease(button, Qt::LeftButton);
    // The way back takes 120 ms as well. The tap is counted once for the whole press and release.
    m_clock->advance(120);
    EXPECT_DOUBLE_EQ(button->scale(), 1);
    EXPECT_EQ(taps, 1);

    button->setEnabled(false);
    m_clock->advance(128); // a whole number of 16 ms frames
    // The fade is linear over 250 ms and covers 0.55, from 1 down to 0.45. After 128 ms that is 1
    // - 0.55 * 0.512, or 0.7184.
    EXPECT_NEAR(button->opacity(), 1 - 0.55 * 128 / 250, 1e-6);
    // 128 and 122 make the full 250 ms, so the fade ends exactly on its final value.
    m_clock->advance(122);
    EXPECT_DOUBLE_EQ(button->opacity(), 0.45);
    EXPECT_TRUE(button->glows().empty());
    EXPECT_EQ(button->textColor(), kNavy);
}

TEST_F(KitTest, SheenCrossesInTheFirst55PercentOfEachCycle)
{
    // Pairs of cycle position and expected progress. The crossing is squeezed into 0 to 0.55, so
    // 0.275 is its middle and gives 0.5; from 0.55 on the progress stays at 1 until the cycle
    // starts over.
    const std::pair<double, double> cases[] = { { 0, 0 }, { 0.275, 0.5 }, { 0.55, 1 }, { 0.8, 1 }, { 1, 1 } };
    for (const auto &[value, expected] : cases)
        EXPECT_NEAR(ivraSeg(value), expected, 1e-9) << value;
    // An even pace would already give 0.1 / 0.55, about 0.18, at this point. Staying below 0.1
    // shows a slow start.
    EXPECT_LT(ivraSeg(0.1), 0.1) << "eases in";
}

// The sheen's frames repaint strips of the button, skipping its label where they miss it and its
// rounded outline along the straight middle: each strip must come out as the whole button paints
// it, but for the level Qt's gradients may step differently from where a paint starts.
TEST_F(KitTest, GlowButtonStripsPaintAsTheWholeButton)
{
    struct Case {
        QString label;
        Qt::LayoutDirection direction;
        std::optional<uint> icon;
    };
    const Case cases[] = {
        { QStringLiteral("Get started"), Qt::LeftToRight, std::nullopt },
        { QStringLiteral("ابدأ الآن"), Qt::RightToLeft, 0xe5c8 },
    };
    for (const Case &c : cases) {
        QWidget window;
        window.setLayoutDirection(c.direction);
        auto *button = new IvraGlowButton(&window, kGlowButtonStyle, { .label = c.label, .icon = c.icon });
        button->setGeometry(0, 0, 300, 56);
        window.show();
        // The advances add up, so the pictures are taken at 0, 560 and 960 ms after the button was
        // made.
        for (const int ms : { 0, 560, 400 }) { // the sheen at rest, early in its crossing, past its middle
            m_clock->advance(ms);
            // Paints only the given area into a clear image as large as the button. Rendering
            // places the top left of the area at the target offset, so passing the area's own
            // corner keeps each strip at its true coordinates and lets it be compared pixel by
            // pixel with the whole.
            const auto paint = [button](const QRegion &area) {
                QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::transparent);
                button->render(&image, area.boundingRect().topLeft(), area, QWidget::DrawChildren);
                return image;
            };
            const QImage whole = paint(button->rect());
            // The strips cover both rounded ends, the straight middle, a single column, and a
            // region in two pieces. That region spans x 40 to 257, the same bounds as the wide
            // strip before it, but must also come out right when only its two ends are asked for.
            const QRegion strips[] = { QRect(0, 0, 30, 56), QRect(120, 0, 24, 56), QRect(150, 0, 1, 56),
                QRect(40, 0, 218, 56), QRegion(40, 0, 8, 56) | QRegion(250, 0, 8, 56), QRect(270, 0, 30, 56) };
            for (const QRegion &strip : strips) {
                const QImage part = paint(strip);
                // Only pixels inside the strip are compared. Outside it the partial picture was
                // not asked to paint anything.
                for (const QRect &rect : strip) {
                    for (int y = rect.top(); y <= rect.bottom(); ++y) {
                        for (int x = rect.left(); x <= rect.right(); ++x)
                            ASSERT_LE(levelsApart(part.pixel(x, y), whole.pixel(x, y)), 1)
                                << c.label.toStdString() << " " << ms << " ms at " << x << "," << y;
                    }
                }
            }
        }
    }
}

// A dark ground under a glow button that paints its glow and counts its paints.
class CountingGround final : public QWidget {
public:
    explicit CountingGround(QWidget *parent)
        : QWidget(parent)
    {
        // Tells Qt not to fill the background first. This holds because paintEvent covers the
        // whole rectangle it is asked for with an opaque colour.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    // Rises with every paint event, those of a grab included, so a test resets it right before the
    // stretch of time it wants to watch.
    int paints = 0;
    HeldShadows *glows = new HeldShadows(this);

protected:
    void paintEvent(QPaintEvent *event) override
    {
        ++paints;
        QPainter painter(this);
        painter.fillRect(event->rect(), kNavy);
        // After the fill, which would otherwise cover the glow. The button is a child and paints
        // later, so it lies on top of its own glow.
        glows->paint(painter, event->region());
    }
};

// A window, a ground filling it and a button on the ground. The window is declared first because
// the members after it are built as its descendants; it also deletes them, so the raw pointers
// need no cleaning up.
struct GlowButtonOnGround {
    QWidget window;
    CountingGround *ground = new CountingGround(&window);
    IvraGlowButton *button
        = new IvraGlowButton(ground, kGlowButtonStyle, { .label = QStringLiteral("Get started"), .onTap = [] {} });

    GlowButtonOnGround()
    {
        window.resize(340, 96);
        ground->setGeometry(window.rect());
        // Leaves 20 px of ground on each side of the button in the 340 by 96 window, where its
        // glow can show.
        button->setGeometry(20, 20, 300, 56);
        ground->glows->cast(button);
        window.show();
        QApplication::processEvents(); // exposed, so paints reach its backing store
    }

    // The window as shown (its backing store) against the same window painted afresh.
    [[nodiscard]] int levelsFromAfresh() const
    {
        // Reads the pixels the window has on screen, which are the sum of its partial repaints. If
        // a repaint missed an area, the old pixels are still there.
        const QImage shown = window.screen()->grabWindow(window.winId()).toImage();
        // Sends paint events for the whole window and so gives the right answer to compare with.
        // It also raises the ground's paint count. The cast is there because grab() is not const.
        const QImage afresh = const_cast<QWidget &>(window).grab().toImage();
        EXPECT_EQ(shown.size(), afresh.size());
        return levelsApart(shown, afresh);
    }
};

// Along the straight middle a strip of the sheen is repainted alone, without what lies under the
// button; whatever changes, what the window shows stays what painting it afresh gives.
TEST_F(KitTest, GlowButtonShowsWhatItPaints)
{
    GlowButtonOnGround page;
    m_clock->advance(600); // the sheen past the rounded start of its crossing
    // Drops the paints made while the window was shown and the sheen passed the rounded end, so
    // that only the next 160 ms are counted.
    page.ground->paints = 0;
    m_clock->advance(160);
    EXPECT_EQ(page.ground->paints, 0) << "the middle's strips repainted the ground";
    // 1200 ms after the start. The paints on the way past the far rounded end are allowed, so the
    // count is reset again after them.
    m_clock->advance(440); // past the button's far end
    page.ground->paints = 0;
    m_clock->advance(1800); // and not yet at its near end in the next crossing
    EXPECT_EQ(page.ground->paints, 0) << "the sheen at rest asked for paints";

    IvraGlowButton *button = page.button;
    struct Step {
        const char *name;
        std::function<void()> act;
    };
    // The steps run in order on one button and build on each other: the translucent colour is
    // taken back by the white step, the release needs the press before it, and the last ground
    // update needs the see-through face set just before.
    const Step steps[] = {
        { "crossing", [] {} },
        { "label", [button] { button->setLabel(QStringLiteral("Continue")); } },
        { "icon", [button] { button->setIcon(0xe5c8); } },
        { "text colour", [button] { button->setTextColor(kPeriwinkle); } },
        { "colour", [button] { button->setColor(kIndigo); } },
        { "translucent colour", [button] { button->setColor(withAlpha(Qt::white, 0.5)); } },
        { "white again", [button] { button->setColor(QColor()); } },
        { "right to left", [button] { button->setLayoutDirection(Qt::RightToLeft); } },
        { "wider", [button] { button->setGeometry(10, 20, 320, 56); } },
        { "pressed", [button] { QTest::mousePress(button, Qt::LeftButton); } },
        { "released", [button] { QTest::mouseRelease(button, Qt::LeftButton); } },
        { "loading", [button] { button->setLoading(true); } },
        { "loaded", [button] { button->setLoading(false); } },
        { "disabled", [button] { button->setEnabled(false); } },
        { "enabled", [button] { button->setEnabled(true); } },
        { "ground under the face", [&page] { page.ground->update(QRect(150, 40, 12, 12)); } },
        { "see-through", [button] { button->setColor(withAlpha(Qt::white, 0.5)); } },
        { "ground under a see-through face", [&page] { page.ground->update(QRect(150, 40, 12, 12)); } },
    };
    for (const Step &step : steps) {
        step.act();
        // 19 frames of 16 ms, longer than the 120 ms press and the 250 ms fade, so the comparison
        // sees each change finished.
        m_clock->advance(304); // through the press, the fade and part of the sheen's crossing
        EXPECT_LE(page.levelsFromAfresh(), 1) << step.name;
    }
}

// What holds the button paints its glow around it: it shows right past the button on every side
// and has faded out by the edge of what the button says it casts; disabled, none.
TEST_F(KitTest, GlowButtonsGlowShowsAroundItWhereItsHolderPaintsIt)
{
    for (const bool enabled : { true, false }) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        QWidget window;
        window.resize(420, 200);
        auto *ground = new CountingGround(&window);
        ground->setGeometry(window.rect());
        auto *button = new IvraGlowButton(
            ground, kGlowButtonStyle, { .label = QStringLiteral("Go"), .onTap = [] {}, .enabled = enabled });
        auto *column = new QVBoxLayout(ground);
        column->setContentsMargins(60, 60, 60, 60);
        column->addWidget(button);
        // Cast before the layout has given the button its place, so the glow has to follow the
        // button to where it ends up once the window is shown.
        ground->glows->cast(button);
        window.show();
        m_clock->advance(300);
        const QImage page = window.grab().toImage();
        const QRect box = button->geometry();
        // Adding the margins to the box grows it on each side by the reach of the glow.
        const QRect room = kGlowButtonStyle.glow.room() + box;
        // The margins leave 300 by 80 px, and the 56 px high button is centred in it: 60 + (80 -
        // 56) / 2 = 72. The points below rest on this place.
        ASSERT_EQ(box, QRect(60, 72, 300, 56));
        const QPoint centre = box.center();
        const QRgb navy = kNavy.rgb();
        const struct {
            const char *name;
            QPoint pastBox;
            QPoint roomEdge;
        } sides[] = {
            { "left", { box.left() - 1, centre.y() }, { room.left(), centre.y() } },
            { "right", { box.right() + 1, centre.y() }, { room.right(), centre.y() } },
            { "top", { centre.x(), box.top() - 1 }, { centre.x(), room.top() } },
            { "bottom", { centre.x(), box.bottom() + 1 }, { centre.x(), room.bottom() } },
        };
        for (const auto &side : sides) {
            SCOPED_TRACE(side.name);
            // More than 20 levels away from the bare ground counts as glow. Comparing with enabled
            // also demands the opposite: a disabled button leaves this pixel close to navy.
            EXPECT_EQ(levelsApart(page.pixel(side.pastBox), navy) > 20, enabled);
            EXPECT_LE(levelsApart(page.pixel(side.roomEdge), navy), 1);
        }
    }
}

// A press in the button's glow is for what lies under the glow; on the button it is a tap.
TEST_F(KitTest, GlowButtonLeavesPressesInItsGlowToWhatLiesUnder)
{
    QWidget window;
    window.resize(420, 200);
    // Made before the glow button, so it lies beneath it, and as large as the window, so a press
    // the button does not take has somewhere to land.
    auto *under = new QToolButton(&window);
    under->setGeometry(window.rect());
    int pressedUnder = 0;
    QObject::connect(under, &QToolButton::pressed, [&pressedUnder] { ++pressedUnder; });
    int taps = 0;
    auto *button = new IvraGlowButton(
        &window, kGlowButtonStyle, { .label = QStringLiteral("Go"), .onTap = [&taps] { ++taps; } });
    button->setGeometry(60, 72, 300, 56);
    window.show();
    m_clock->advance(300);
    const struct {
        const char *where;
        QPoint at;
        bool onBox;
    } cases[] = {
        { "on the box", { 210, 100 }, true },
        { "above", { 210, 72 - 12 }, false },
        { "beside", { 60 - 20, 100 }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.where);
        // Guards the cases themselves: a point outside the glow's room would pass without showing
        // anything about the glow.
        ASSERT_TRUE((button->geometry() + kGlowButtonStyle.glow.room()).contains(c.at));
        const int before = pressedUnder;
        const int tapped = taps;
        // Sent to the native window and not to a widget, so Qt itself works out which widget lies
        // at the point. A click sent straight to the button would skip the very choice being
        // tested.
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, c.at);
        EXPECT_EQ(pressedUnder - before, c.onBox ? 0 : 1);
        EXPECT_EQ(taps - tapped, c.onBox ? 1 : 0);
    }
}

// A single left-to-right word is split into letters without spacing; several words are split into
// words, 0.27 of the font size apart, 5.4 px at size 20. Arabic letters join, so an Arabic word
// stays whole, as does a single word in a right-to-left sentence.
TEST_F(KitTest, KineticTextSplitsByWordsLettersOrNotAtAll)
{
    struct Case {
        QString text;
        Qt::LayoutDirection direction;
        QStringList pieces;
        double spacing;
    };
    const QString arabicWord = QStringLiteral("مرحبا");
    // Two rows guard what must stay together: the combining accent stays with its e, and the
    // isolated name keeps its inner space and the mark after it as one piece.
    const Case cases[] = {
        { QStringLiteral("Solve"), Qt::LeftToRight, { "S", "o", "l", "v", "e" }, 0 },
        { QStringLiteral("Cafe\u0301"), Qt::LeftToRight, { "C", "a", "f", QStringLiteral("e\u0301") }, 0 },
        { arabicWord, Qt::LeftToRight, { arabicWord }, 0 },
        { QStringLiteral("Solve"), Qt::RightToLeft, { "Solve" }, 0 },
        { QStringLiteral("Scan your problem"), Qt::LeftToRight, { "Scan", "your", "problem" }, 0.27 * 20 },
        { QStringLiteral("حل المسألة"), Qt::RightToLeft, { "حل", "المسألة" }, 0.27 * 20 },
        { u"يا "_qs + isolated(QStringLiteral("Layla Ann")) + u'!', Qt::RightToLeft,
            { u"يا"_qs, isolated(QStringLiteral("Layla Ann")) + u'!' }, 0.27 * 20 },
    };
    for (const Case &c : cases) {
        const KineticPieces pieces = kineticPieces(c.text, 20, c.direction);
        EXPECT_EQ(pieces.pieces, c.pieces) << c.text.toStdString();
        EXPECT_DOUBLE_EQ(pieces.spacing, c.spacing) << c.text.toStdString();
    }
}

TEST_F(KitTest, KineticPiecesEnterWithA45MsStagger)
{
    // Piece 2 waits 2 * 45 = 90 ms, so at 89 ms it is still clear and 18 px below its place.
    const KineticFrame before = kineticFrame(2, 89);
    EXPECT_EQ(before.opacity, 0);
    EXPECT_DOUBLE_EQ(before.offsetY, 18);
    // The fade takes 300 ms from the piece's own start, so 150 ms in it is half done. The movement
    // takes 460 ms and is still running when the fade ends.
    EXPECT_NEAR(kineticFrame(2, 90 + 150).opacity, 0.5, 1e-9);
    EXPECT_EQ(kineticFrame(2, 90 + 300).opacity, 1);
    EXPECT_LT(kineticFrame(2, 90 + 300).offsetY, 0) << "eases out past its place";
    EXPECT_DOUBLE_EQ(kineticFrame(2, 90 + 460).offsetY, 0);

    QWidget window;
    auto *title = new IvraKineticText(&window, QStringLiteral("Your study buddy"), i18n::ivraFont(27, 800), false);
    EXPECT_EQ(title->pieces().size(), 3);
    // The last of three pieces starts after two staggers and then needs its full movement: 90 +
    // 460 = 550 ms.
    EXPECT_EQ(title->entranceMs(), 2 * 45 + 460);
    EXPECT_GT(title->heightForWidth(60), title->heightForWidth(600)) << "wraps in a narrow column";
}

// Each word is drawn in the sentence's direction: in Arabic the mark after a Latin name stands
// at the sentence's end, to the name's left, and the name reads left to right.
TEST_F(KitTest, KineticTextDrawsAnArabicSentenceWithALatinNameInReadingOrder)
{
    QWidget window;
    window.setLayoutDirection(Qt::RightToLeft);
    auto *title = new IvraKineticText(
        &window, u"تشرفنا يا "_qs + isolated(QStringLiteral("Layla Ann")) + u'!', i18n::ivraFont(27, 800), false);
    title->resize(600, 60);
    // Moves to the end of the entrance, so that the runs are read with each word at rest in its
    // final place.
    m_clock->advance(title->entranceMs());
    const QList<test::TextRun> runs = test::textRuns(title);
    // Finds the run holding the piece and gives its left edge, or -1 when no run does. A name
    // split over two runs would not be found whole, which the assertion below catches.
    const auto leftOf = [&](const QString &piece) {
        const auto run = std::ranges::find_if(runs, [&](const test::TextRun &r) { return r.text.contains(piece); });
        return run == runs.end() ? -1.0 : run->box.left();
    };
    ASSERT_GE(leftOf(u"Layla Ann"_qs), 0) << "the name is one run, in its own order";
    // Read from the left, the mark comes first, then the name, then the Arabic word before it,
    // which is the sentence's order from right to left.
    EXPECT_LT(leftOf(u"!"_qs), leftOf(u"Layla Ann"_qs));
    EXPECT_LT(leftOf(u"Layla Ann"_qs), leftOf(u"يا"_qs));
}

TEST_F(KitTest, ToastReplacesTheCurrentOneAndNeedsAMessenger)
{
    QWidget lonely;
    ivraToast(&lonely, QStringLiteral("nobody hears this")); // no messenger: nothing happens

    QWidget window;
    window.resize(400, 700);
    ui::Messenger messenger(&window);
    window.show();
    ivraToast(&window, QStringLiteral("Saved"));
    // Shown while the first toast is still up. The label found below must already carry this text,
    // so toasts replace each other and do not queue.
    ivraToast(&window, QStringLiteral("Could not save"), true);
    m_clock->advance(300);
    auto *label = qobject_cast<QLabel *>(messenger.currentSnackBar());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Could not save"));
    EXPECT_EQ(label->font().weight(), QFont::Bold);
    // Enough for the 4 s and the way out together.
    m_clock->advance(5000);
    EXPECT_EQ(messenger.currentSnackBar(), nullptr) << "gone after its 4 s";
}

TEST_F(KitTest, ConfettiIsFixedAndFadesOutByTheEnd)
{
    const auto &parts = IvraConfettiPainter::parts();
    ASSERT_EQ(parts.size(), size_t(IvraConfettiPainter::kParticles));
    // The numbers behind each particle lie in [0, 1): 0 may occur, 1 may not.
    for (const auto &p : parts)
        for (double n : p)
            EXPECT_TRUE(n >= 0 && n < 1);

    const QPointF origin(200, 400);
    // At the start the pieces sit on the origin, fully opaque, with heights already between 5 and
    // 11.
    for (const auto &piece : IvraConfettiPainter(0, origin).pieces()) {
        EXPECT_EQ(piece.centre, origin);
        EXPECT_EQ(piece.opacity, 1);
        EXPECT_GE(piece.height, 5);
        EXPECT_LE(piece.height, 11);
    }
    const auto half = IvraConfettiPainter(0.5, origin).pieces();
    EXPECT_EQ(half[6].colorIndex, 0) << "the palette repeats every six";
    EXPECT_DOUBLE_EQ(half[0].opacity, 0.5);
    for (const auto &piece : IvraConfettiPainter(1, origin).pieces())
        EXPECT_EQ(piece.opacity, 0);

    QImage image(400, 800, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    IvraConfettiPainter(1, origin).paint(painter);
    // The painter has to let go of the image before its pixels are compared.
    painter.end();
    QImage blank(400, 800, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    EXPECT_EQ(image, blank) << "nothing visible at t = 1";
}

// The image a shadow paints onto, and the largest channel difference between two of them.
QImage shadowCanvas(const QSize &size, qreal dpr)
{
    // Holds size times dpr device pixels, while the ratio set on it lets painters go on in logical
    // units: a 100 px wide canvas at 2x has 200 columns.
    QImage image(size * dpr, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    return image;
}

// A widget painting a shadow of its own, as a card or a grid of tiles does.
class ShadowPainter final : public QWidget {
public:
    ShadowPainter(const QRectF &box, double radius, const BoxShadow &shadow)
        : m_box(box)
        , m_radius(radius)
        , m_shadow(shadow)
    {
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        paintBoxShadows(p, m_box, m_radius, { m_shadow });
    }

private:
    QRectF m_box;
    double m_radius;
    BoxShadow m_shadow;
};

// Paints each shadow through paintBoxShadows, then draws the complete blurred image of the same
// shadow under the same transform and compares the two. The cases vary what could make a stretched
// patch differ: fractions, spread, pixel ratio, scaling, turning and boxes too small to stretch.
TEST(BoxShadows, StretchedPatchPaintsWhatTheWholeBlurWould)
{
    struct Case {
        const char *name;
        QSizeF box;
        double radius;
        BoxShadow shadow;
        qreal dpr;
        double scale = 1; // and a turn of a degree when not 1: a card of a stack, a swaying chip
        // Painted by a widget drawn through the scaled painter, as a stretched page's widgets are: the
        // scale is then not the painter's world transform.
        bool byAWidget = false;
    };
    const Case cases[] = {
        { "card", QSizeF(300, 200), 22, ivraCard(22).shadows[0], 1 },
        { "card behind another, scaled and turned", QSizeF(320, 260), 28, { blackAt(56), { 0, 10 }, 24, 0 }, 1, 0.93 },
        { "the same at 2x", QSizeF(320, 260), 28, { blackAt(56), { 0, 10 }, 24, 0 }, 2, 0.93 },
        { "fractional box, offset and spread at 2x", QSizeF(317.5, 151.25), 12,
            { withAlpha(QColor(0x6C, 0x5C, 0xE7), 0.5), QPointF(3, -2), 10, 2 }, 2 },
        { "wide glow with a shrinking spread", QSizeF(420, 90), 40, { QColor(0x80, 0x90, 0xFF), QPointF(), 30, -3 },
            1 },
        { "white glow of a wide button", QSizeF(346, 56), 19, { withAlpha(Qt::white, 0.3), QPointF(), 22, 1 }, 1 },
        { "small box, nothing stretched", QSizeF(40, 30), 8, ivraCard(8).shadows[0], 1 },
        { "tile of a stretched page", QSizeF(131, 93), 18, { blackAt(46), { 0, 6 }, 16, 0 }, 1, 800.0 / 700, true },
        { "small box of a stretched page", QSizeF(40, 30), 8, ivraCard(8).shadows[0], 1, 1.45, true },
        { "card of a stretched page", QSizeF(560, 93), 22, ivraCard(22).shadows[0], 1, 1.45, true },
    };
    for (const Case &c : cases) {
        const QRectF box(QPointF(70, 70), c.box);
        // Leaves 70 px left, above and to the right of the box and 90 px below it, more below
        // because the card shadows are offset downwards.
        const QSize size = (c.box + QSizeF(140, 160)).toSize();
        QTransform transform;
        if (c.scale != 1)
            transform.translate(20, 10).rotate(1).scale(c.scale, c.scale);
        QImage painted = shadowCanvas(size, c.dpr);
        {
            QPainter p(&painted);
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(transform);
            if (c.byAWidget) {
                ShadowPainter widget(box, c.radius, c.shadow);
                widget.resize(size);
                // Draws the widget through the painter's transform without showing it. Asking for
                // children only leaves out the window background, which would cover the clear
                // canvas.
                widget.render(&p, QPoint(), QRegion(), QWidget::DrawChildren);
            } else {
                paintBoxShadows(p, box, c.radius, { c.shadow });
            }
        }
        QImage whole = shadowCanvas(size, c.dpr);
        {
            QPointF origin;
            // The image is larger than the box by the reach of the blur. The origin filled in here
            // is where its corner lies relative to the box's corner, and the drawing below adds it
            // to the box's place and the shadow's offset.
            const QImage shadow = blurredShadow(c.box, c.radius, c.shadow, c.dpr, &origin);
            QPainter p(&whole);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setTransform(transform);
            p.drawImage(box.topLeft() + origin + c.shadow.offset, shadow);
        }
        EXPECT_LE(levelsApart(painted, whole), 1) << c.name;
    }
}

TEST(BoxShadows, AHugeBoxCostsOnlyItsEdge)
{
    // A card holding a hundred thousand characters of outside text.
    const BoxShadow shadow = ivraCard(22).shadows[0];
    QImage painted = shadowCanvas(QSize(520, 400), 1);
    {
        QPainter p(&painted);
        // Five million pixels high on a canvas of 400 rows. Blurring the whole box would need an
        // image of that height.
        paintBoxShadows(p, QRectF(60, 60, 400, 5'000'000), 22, { shadow });
    }
    QImage top = shadowCanvas(QSize(520, 400), 1);
    {
        QPointF origin;
        // A 700 px high box stands in for the huge one. Its bottom lies at y 760, far below the
        // canvas, so with a blur of 24 and an offset of 10 its lower edge cannot change a visible
        // pixel.
        const QImage edge = blurredShadow(QSizeF(400, 700), 22, shadow, 1, &origin);
        QPainter p(&top);
        p.drawImage(QPointF(60, 60) + origin + shadow.offset, edge);
    }
    EXPECT_LE(levelsApart(painted, top), 1);
}

TEST(SwapWidget, FreesTheOldItemAndLetsTheOldWidgetGoLater)
{
    // An item that says when it goes.
    struct TrackedItem final : QWidgetItem {
        TrackedItem(QWidget *widget, bool *gone)
            : QWidgetItem(widget)
            , m_gone(gone)
        {
        }
        ~TrackedItem() override { *m_gone = true; }
        bool *m_gone;
    };
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    // Becomes null when the widget is destroyed, which lets the test tell a hidden widget from a
    // deleted one.
    QPointer<QWidget> old = new QWidget(&window);
    bool itemGone = false;
    column->addItem(new TrackedItem(old, &itemGone));
    auto *replacement = new QWidget(&window);
    swapWidget(column, old, replacement);
    // The layout item goes during the call. Deleting a QWidgetItem does not delete its widget, so
    // the two can end at different times.
    EXPECT_TRUE(itemGone);
    EXPECT_EQ(column->itemAt(0)->widget(), replacement);
    ASSERT_TRUE(old) << "it may still be inside its own tap";
    EXPECT_TRUE(old->isHidden());
    // Deferred deletions normally wait for the event loop to take control again, and there is none
    // running here, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(old);
}

TEST_F(KitTest, CardRoundIconFieldAndBackdrop)
{
    const BoxDecoration card = ivraCard(22);
    EXPECT_EQ(card.color, QColor(Qt::white));
    EXPECT_EQ(card.radius, 22);
    ASSERT_EQ(card.shadows.size(), 1u);
    EXPECT_EQ(card.shadows[0].offset, QPointF(0, 10));
    EXPECT_EQ(card.shadows[0].blur, 24);
    EXPECT_NEAR(card.shadows[0].color.alphaF(), 0.22, 0.01);

    QWidget window;
    int taps = 0;
    auto *icon = new IvraRoundIcon(
        &window, kRoundIconStyle, icons::round::kArrowBack, [&taps] { ++taps; }, 44);
    bool toggled = false;
    auto *field = new IvraField(&window,
        { .hint = QStringLiteral("Password"),
            .prefixIcon = icons::round::kArrowBack,
            .obscure = true,
            .onToggleObscure = [&toggled] { toggled = true; } });
    field->setGeometry(0, 60, 300, 60);
    auto *backdrop = new IvraBackdrop(&window);
    backdrop->lower();
    window.show();
    EXPECT_EQ(icon->size(), QSize(44, 44));
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(22, 22));
    // The corner point is 20 px from the centre in both directions, about 28 px away, while the
    // circle's radius is 22. It lies in the widget's square but must not count as a tap.
    QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(2, 2)); // outside the circle
    EXPECT_EQ(taps, 1);

    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Password);
    auto *eye = field->findChild<QToolButton *>();
    ASSERT_NE(eye, nullptr);
    QTest::mouseClick(eye, Qt::LeftButton);
    EXPECT_TRUE(toggled);
    // The click on the eye is checked through its callback; the echo mode is then switched by this
    // call.
    field->setObscure(false);
    EXPECT_EQ(field->lineEdit()->echoMode(), QLineEdit::Normal);

    m_clock->advance(IvraBackdrop::kLoopMs / 2);
    EXPECT_NEAR(backdrop->value(), 0.5, 0.01);
    m_clock->advance(IvraBackdrop::kLoopMs / 2);
    // The value wraps at the end of a loop, so just under 1 and just over 0 are equally near the
    // start. Taking the smaller distance accepts both.
    EXPECT_LT(std::min(backdrop->value(), 1 - backdrop->value()), 0.01) << "one loop brings everything back";
}

// The area itself is no Tab stop, since it shows no focus: Tab goes from the field above straight
// to the rows, brings each into view, and the keys a row leaves alone still scroll the list.
TEST_F(KitTest, TabGoesThroughAScrollAreasRowsAndNotTheAreaItself)
{
    QWidget window;
    window.resize(300, 300);
    auto *field = new QLineEdit(&window);
    field->setGeometry(0, 0, 300, 40);
    auto *area = new IvraScrollArea(&window);
    area->setGeometry(0, 50, 300, 200);
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    QList<QToolButton *> rows;
    // Ten rows of 60 px need at least 600 px in an area 200 px high, so the later rows can only be
    // seen by scrolling.
    for (int i = 0; i < 10; ++i) {
        rows.append(new QToolButton(content));
        rows.last()->setFixedHeight(60);
        column->addWidget(rows.last());
    }
    area->setContent(content);
    window.show();
    // Keyboard focus needs an active window; without one hasFocus() would stay false.
    QApplication::setActiveWindow(&window);
    field->setFocus();

    QTest::keyClick(field, Qt::Key_Tab);
    EXPECT_TRUE(rows[0]->hasFocus()) << "focused: " << QApplication::focusWidget()->metaObject()->className();
    // Four more Tabs, each sent to whatever has the focus by then, lead from row 0 to row 4. That
    // row ends at least 300 px down the content, so it cannot be in view unless the area has
    // scrolled.
    for (int i = 1; i < 5; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(rows[4]->hasFocus());
    // The row's rectangle in the viewport's coordinates, which already include the scrolling, so
    // lying inside the viewport means being fully visible.
    const QRect shown(rows[4]->mapTo(area->viewport(), QPoint()), rows[4]->size());
    EXPECT_TRUE(area->viewport()->rect().contains(shown)) << "the focused row scrolled into view";

    const int scrolled = area->verticalScrollBar()->value();
    // Sent to the row, which has no use for Page Down, so the key has to travel up to the area to
    // move the scroll bar.
    QTest::keyClick(rows[4], Qt::Key_PageDown);
    EXPECT_GT(area->verticalScrollBar()->value(), scrolled);
}

} // namespace
