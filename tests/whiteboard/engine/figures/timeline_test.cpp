/*
 * Checks the timeline figure: how events split into dates and texts, and how dots, spine and both
 * text columns line up. Each test draws JSON through the fixture and examines words, strokes and
 * bounds. Stroke 0 is the spine and the dot of row i is stroke i + 1, an offset the tests use to
 * pair texts with dots.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/figure_helpers.h>

namespace ivra::whiteboard::figures {
namespace {

class TimelineTest : public FigureFixture { };

TEST_F(TimelineTest, EventsAndTheirDates)
{
    struct Case {
        const char *name;
        const char *json;
        QStringList words; // dates and texts, row by row
        // Zero dots also means no spine, so a timeline without events has no strokes at all.
        size_t dots;
    };
    // A colon splits off a date when it comes early enough but not first; after the 24 letters in
    // the second case it is left in the text. An event with just a date still gets its row. Null
    // and empty events are dropped.
    const Case cases[] = {
        { "date prefix", R"j({"events": ["1492: Columbus sails", "Today"]})j", { "1492", "Columbus sails", "Today" },
            2 },
        { "colon first or too far in", R"j({"events": [":no date", "abcdefghijklmnopqrstuvwx: late colon"]})j",
            { ":no date", "abcdefghijklmnopqrstuvwx: late colon" }, 2 },
        { "maps and aliases", R"j({"items": [{"year": 1969, "label": "Moon"}, {"when": "then"}, {"event": ""}]})j",
            { "1969", "Moon", "then" }, 2 },
        { "eleven events: ten read", R"j({"events": ["1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"]})j",
            { "1", "2", "3", "4", "5", "6", "7", "8", "9", "10" }, 10 },
        { "none: caption only", R"j({"events": [null, ""], "caption": "Nothing"})j", { "Nothing" }, 0 },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgTimeline, c.json);
        EXPECT_EQ(d.words(), c.words) << c.name;
        // The spine, then one dot per row.
        EXPECT_EQ(d.strokes().size(), c.dots ? c.dots + 1 : 0) << c.name;
    }
}

TEST_F(TimelineTest, DotsAndSpine)
{
    const Drawn one = draw(fgTimeline, R"j({"events": ["Only"]})j");
    ASSERT_EQ(one.strokes().size(), 2u);
    const QRectF spine = one.strokes()[0]->bounds();
    const QRectF dot = one.strokes()[1]->bounds();
    EXPECT_TRUE(one.strokes()[1]->parts()[0].fill.has_value());
    // Even a single event gets a visible spine, reaching 14 above and below the centre of its dot.
    EXPECT_NEAR(dot.center().y() - spine.top(), 14, 1.5);
    EXPECT_NEAR(spine.bottom() - dot.center().y(), 14, 1.5);

    const Drawn three = draw(fgTimeline, R"j({"events": ["a", "b", "c"], "color": "green"})j");
    const auto strokes = three.strokes();
    const QColor brand = palette.brand;
    EXPECT_EQ(*strokes[1]->parts()[0].fill, kFigGreen);
    EXPECT_EQ(*strokes[2]->parts()[0].fill, kFigPaper); // hollow in the middle
    EXPECT_EQ(*strokes[3]->parts()[0].fill, kFigGreen);
    // Without a color key the dot takes the brand colour. The drawing is a temporary that lives
    // until the end of this statement, so its fill is compared in place.
    EXPECT_EQ(*draw(fgTimeline, R"j({"events": ["a"]})j").strokes()[1]->parts()[0].fill, brand);
    // Each text's first line is centred on its dot; rows stack downwards.
    for (size_t i = 0; i < 3; ++i) {
        // These events have no dates, so text i belongs to row i.
        const TextInk *t = three.texts()[i];
        const auto &line = t->text().lines().front();
        // Half of ascent plus descent below the offset is the middle of the first line, so a text
        // that wraps would still be checked by its first line.
        EXPECT_NEAR(t->offset().y() + (line.ascent + line.descent) / 2, strokes[i + 1]->bounds().center().y(), 0.5);
    }
    // The cursor ends 6 below the last text, where the next figure can start.
    EXPECT_NEAR(three.y, three.texts()[2]->bounds().bottom() + 6, 1);
}

TEST_F(TimelineTest, RightToLeftPutsDatesRightOfTheSpine)
{
    const char *json = R"j({"events": ["1492: Columbus", "1969: Moon landing"]})j";
    for (const bool rtl : { false, true }) {
        const Drawn d = draw(fgTimeline, json, 1000, rtl);
        const double spine = centreOf(*d.strokes()[0]).x();
        const QRectF date = d.text("1492")->bounds();
        const QRectF text = d.text("Moon landing")->bounds();
        // Swapping the operands for rtl keeps the distance positive: 22 from the spine to the near
        // edge of the date, and the same to the text on the other side.
        EXPECT_NEAR(rtl ? date.left() - spine : spine - date.right(), 22, 1) << rtl;
        EXPECT_NEAR(rtl ? spine - text.right() : text.left() - spine, 22, 1) << rtl;
        // The widest date sits against the side margin.
        double gap = 1000;
        for (const char *year : { "1492", "1969" }) {
            const QRectF b = d.text(QString::fromLatin1(year))->bounds();
            // The margin is 36, so the right edge of the usable area is 1000 − 36 = 964. Taking
            // the smaller gap finds the wider date without knowing which year that is.
            gap = std::min(gap, rtl ? 1000 - 36 - b.right() : b.left() - 36);
        }
        EXPECT_NEAR(gap, 0, 1);
    }
}

} // namespace
} // namespace ivra::whiteboard::figures
