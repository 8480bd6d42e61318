/*
 * Checks Fig, the drawing helper through which figures add ink to a BoardLayout. A Fig works on
 * the layout it is built with: it moves the same vertical cursor, draws from the same seed counter
 * and appends to the same items. Text, fades, strokes and captions are checked by what they append
 * and by what they leave out. The last test goes through addStep instead and covers figures that
 * cannot be drawn.
 */
#include "whiteboard/engine/render/board_fixture.h"

#include <whiteboard/engine/figures/fig_geometry.h>
#include <whiteboard/engine/figures/figure_engine.h>

#include <core/log.h>

#include <limits>
#include <stdexcept>

namespace ivra::whiteboard {
namespace {

class FigContextTest : public BoardFixture { };

TEST_F(FigContextTest, SharesTheLayoutsCursorSeedsAndWidth)
{
    BoardLayout layout = board(640);
    Fig fig { layout, 3 };
    // The inner width is the board's 640 less 72.
    EXPECT_EQ(fig.inner(), 568);
    // One counter serves both objects: the figure takes 20, and the layout then gets 33, not 20
    // again.
    EXPECT_EQ(fig.nextSeed(), 20);
    EXPECT_EQ(layout.nextSeed(), 33);
    // y() returns a reference to the layout's cursor, which starts at 40.
    fig.y() += 10;
    EXPECT_EQ(layout.y, 50);
    EXPECT_EQ(Fig::ink(), QColor(0x2B, 0x2D, 0x33));
    // An opacity above 1 is clamped to fully opaque.
    EXPECT_EQ(Fig::ink(2).alpha(), 255);
    EXPECT_NEAR(Fig::ink(0.5).alphaF(), 0.5, 0.01);
}

TEST_F(FigContextTest, TextPaintersAreAsWideAsTheirLongestLine)
{
    BoardLayout layout = board();
    Fig fig { layout, 0 };
    const WbTextStyle style = WbFonts::body(QStringLiteral("x"), 24, Fig::ink());
    const auto one = fig.tp(QStringLiteral("Evaporation"), style);
    // One and a half times the first word's width has room for that word but not for the whole
    // phrase, which forces a second line. The painter then reports its longest line, not the limit
    // it was given.
    const auto wrapped = fig.tp(QStringLiteral("Evaporation and condensation"), style, one->width() * 1.5);
    EXPECT_EQ(wrapped->lines().size(), 2u);
    EXPECT_LT(wrapped->width(), one->width() * 1.5);
    EXPECT_NEAR(wrapped->width(), std::max(wrapped->lines()[0].width, wrapped->lines()[1].width), 0.01);
    // A width that is not a number counts as 1: every word on its own line.
    EXPECT_EQ(fig.tp(QStringLiteral("a b c"), style, std::numeric_limits<double>::quiet_NaN())->lines().size(), 3u);
    // No direction is passed; the Arabic letters decide it.
    EXPECT_EQ(fig.tp(QStringLiteral("ماء"), style)->direction(), Qt::RightToLeft);
}

TEST_F(FigContextTest, TextAndFadeDropUnusablePositions)
{
    BoardLayout layout = board();
    // The 2 is the step number, which the items added through this Fig carry.
    Fig fig { layout, 2 };
    const auto painter = fig.tp(QStringLiteral("label"), WbFonts::body(QStringLiteral("label"), 20, Fig::ink()));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // NaN and anything beyond 100000 is dropped without an error, so no item appears.
    fig.text(painter, nan, 0);
    fig.text(painter, 0, 100001);
    EXPECT_TRUE(layout.items.empty());
    fig.text(painter, -100000, 100000); // the limit itself is usable
    ASSERT_EQ(layout.items.size(), 1u);
    EXPECT_EQ(layout.items[0]->step, 2);

    // Fade texts must lie strictly inside the limit; nothing left adds nothing.
    fig.fade({}, { { painter, 100000, 0 }, { painter, 0, nan } });
    // A line with a NaN point is discarded, which leaves this fade empty.
    fig.fade({ { { { { nan, 0 }, { 1, 1 } } }, Fig::ink(), 2 } });
    fig.strokeParts({});
    EXPECT_EQ(layout.items.size(), 1u);
    // The filled triangle yields two parts, one for the fill and one for the stroke, and they
    // share a single FadeInk with the text.
    fig.fade({ { { { { 0, 0 }, { 10, 10 }, { 0, 10 } } }, Fig::ink(), 2, Qt::red } }, { { painter, 5, 99999.5 } });
    ASSERT_EQ(layout.items.size(), 2u);
    const auto *fade = as<FadeInk>(layout.items[1]);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->parts().size(), 2u);
    EXPECT_EQ(fade->texts().size(), 1u);
    fig.strokeParts({ { { { { 0, 0 }, { 10, 10 } } }, Fig::ink(), 2 } });
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_NE(as<StrokeInk>(layout.items[2]), nullptr);
}

TEST_F(FigContextTest, Captions)
{
    BoardLayout layout = board(640);
    Fig fig { layout, 0 };
    // An empty caption adds no item and leaves the cursor where it was.
    fig.caption({});
    EXPECT_TRUE(layout.items.empty());
    EXPECT_EQ(layout.y, 40);

    fig.caption(QStringLiteral("   "), 10); // blank is not empty
    ASSERT_EQ(layout.items.size(), 1u);
    const auto *blank = as<TextInk>(layout.items[0]);
    // The cursor moves by the gap of 10 plus the text height, so even a blank caption takes up
    // room.
    EXPECT_EQ(layout.y, 40 + 10 + blank->text().height());

    const double y0 = layout.y;
    fig.caption(QStringLiteral("The water cycle"));
    const auto *caption = as<TextInk>(layout.items[1]);
    // Without a second argument the gap is 2. The text is centred on 320, half the board's width.
    EXPECT_DOUBLE_EQ(caption->offset().y(), y0 + 2);
    EXPECT_DOUBLE_EQ(caption->offset().x() + caption->text().width() / 2, 320);
    EXPECT_DOUBLE_EQ(caption->text().style().fontSize, 24 * 1.05);
    // 191 of 255 is an opacity of about three quarters.
    EXPECT_EQ(caption->text().style().color.alpha(), 191);
}

TEST_F(FigContextTest, FiguresThatFailFallBackToTheirCaptionAndAreLoggedOnce)
{
    // An engine that throws for any figure, to show that the exception does not escape from
    // addStep.
    const FigureEngine throwing { [](Fig &, const QString &, const ValueMap &) -> bool {
        throw std::runtime_error("bad params");
    } };
    const struct {
        const char *kind;
        FigureEngine engine;
        const char *line;
    } cases[] = {
        { "hologram", figures::figureEngine(), R"(Whiteboard figure "hologram" has an unknown kind)" },
        { "sundial", throwing, R"(Whiteboard figure "sundial" failed: bad params)" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        // Created outside the pass loop, so it collects the log of both layouts of this case.
        const LogCapture log;
        const QString kind = QString::fromLatin1(c.kind);
        // Laid out twice, as a width change does.
        for (int pass = 0; pass < 2; ++pass) {
            // Each pass starts from a fresh layout, so the check for a single log line below shows
            // that a repeated failure is not logged again.
            BoardLayout layout = board(1000, false, c.engine);
            const ValueMap fields { { "type", kind }, { "text", "A caption" } };
            layout.addStep(0, LessonStep { {}, { BoardBlock { FigureBlock { kind, fields, "A caption" } } } });
            ASSERT_EQ(layout.items.size(), 1u);
            EXPECT_EQ(as<TextInk>(layout.items[0])->text().layout().text(), u"A caption");
        }
        EXPECT_EQ(log.lines(), QStringList { QString::fromLatin1(c.line) });
    }
}

} // namespace
} // namespace ivra::whiteboard
