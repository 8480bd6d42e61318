/*
 * Tests how JSON lesson data becomes lessons, steps and board blocks, and what is dropped,
 * defaulted or cut on the way. Text goes through the JSON parser into a Value, which the fromJson
 * functions of Lesson, LessonStep and BoardBlock read, so most cases are a line of JSON and the
 * fields expected from it. The tests of the caps build their large values directly instead of
 * writing them out as JSON. Each test makes its own input and shares no changing state, so their
 * order doesn't matter.
 */
#include <whiteboard/api/lesson.h>
#include <whiteboard/engine/render/lesson_limits.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// A text that doesn't parse is reported with its content, but the test goes on with a default
// Value, so one bad literal doesn't hide the checks after it.
Value json(const char *text)
{
    const auto value = Value::parseJson(QString::fromUtf8(text));
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Value());
}

LessonStep step(const char *text)
{
    return LessonStep::fromJson(json(text));
}

// The reference points into the step passed in. With a temporary step, as in the calls below, it
// is good only until the end of the full expression, so read the field there and don't keep the
// reference.
template <typename T> const T &only(const LessonStep &s)
{
    EXPECT_EQ(s.blocks.size(), 1u);
    const T *block = std::get_if<T>(&s.blocks.at(0).block);
    EXPECT_NE(block, nullptr);
    // Static because a reference to it is returned: a block of another type fails the check above
    // and then reads as an empty T, not through a null pointer.
    static const T empty {};
    return block ? *block : empty;
}

TEST(LessonTest, NonMapsAndBlankLanguageGiveAnEmptyArabicLesson)
{
    // In turn: a list, a plain text, a map with no keys, a language of spaces only, and steps
    // given as a map where a list is needed. None is an error; each falls back to the defaults.
    for (const char *text :
        { "[1, 2]", "\"lesson\"", "{}", "{\"language\": \"   \"}", "{\"steps\": {\"say\": \"x\"}}" }) {
        const Lesson lesson = Lesson::fromJson(json(text));
        EXPECT_EQ(lesson.title, QString()) << text;
        EXPECT_EQ(lesson.language, u"ar") << text;
        EXPECT_TRUE(lesson.steps.empty()) << text;
    }
    const Lesson english = Lesson::fromJson(json(R"({"title": " Cells ", "language": "en"})"));
    EXPECT_EQ(english.title, u"Cells");
    EXPECT_EQ(english.language, u"en");
}

TEST(LessonTest, StepsWithoutNarrationOrBlocksAreDropped)
{
    // The third step goes because nothing in it survives: its narration is empty, its text block
    // has no text and its other entry is no map. The bare 7 is no step at all. That leaves the
    // first and the fourth, whose keys are other names for say and draw.
    const Lesson lesson = Lesson::fromJson(json(R"({"steps": [
        {"say": "only words"},
        {"draw": []},
        {"narration": "", "blocks": [{"type": "text"}, "not a block"]},
        {"speech": "  hi  ", "visuals": [{"type": "divider"}]},
        7
    ]})"));
    ASSERT_EQ(lesson.steps.size(), 2u);
    EXPECT_EQ(lesson.steps[0].say, u"only words");
    EXPECT_TRUE(lesson.steps[0].blocks.empty());
    EXPECT_EQ(lesson.steps[1].say, u"hi");
    EXPECT_TRUE(std::holds_alternative<DividerBlock>(lesson.steps[1].blocks.at(0).block));
}

TEST(LessonTest, TheFirstPresentKeyWinsEvenWhenEmpty)
{
    // Null counts as absent, so reading moves on to the next key, while an empty list or an empty
    // text counts as present and stops the search.
    EXPECT_EQ(step(R"({"draw": null, "blocks": [{"type": "divider"}]})").blocks.size(), 1u);
    EXPECT_TRUE(step(R"({"say": "x", "draw": [], "blocks": [{"type": "divider"}]})").blocks.empty());
    EXPECT_EQ(step(R"({"say": "", "narration": "later"})").say, QString());
    EXPECT_EQ(step(R"({"say": null, "narration": "later"})").say, u"later");
    // A lone map stands for a list of one block.
    EXPECT_EQ(only<TitleBlock>(step(R"({"draw": {"type": "title", "text": "One"}})")).text, u"One");
    EXPECT_EQ(only<FlowBlock>(step(R"({"draw": [{"type": "flow", "nodes": [], "items": ["a"]}]})")).nodes.size(), 0);
    EXPECT_EQ(only<TableBlock>(step(R"({"draw": [{"type": "table", "headers": ["h"]}]})")).header, QStringList { "h" });
    EXPECT_EQ(only<EquationBlock>(step(R"({"draw": [{"type": "math", "tex": "", "latex": "x^2"}]})")).tex, QString());
}

TEST(LessonTest, TypesAndAliases)
{
    struct Case {
        const char *block;
        // These numbers follow the order in which the variant lists its types, so adding or moving
        // a type there shifts them.
        size_t index; // the variant alternative expected
    };
    const Case cases[] = {
        { R"({"type": " HEADING ", "text": " Top "})", 1 },
        { R"({"type": "subtitle", "text": "t"})", 1 },
        { R"({"type": "list", "items": "one"})", 3 },
        { R"({"type": "chain", "nodes": ["a"]})", 4 },
        { R"({"type": "flowchart", "items": ["a"]})", 4 },
        { R"({"type": "icons", "items": ["sun"]})", 6 },
        { R"({"type": "icon", "icon": "sun"})", 6 },
        { R"({"type": "note", "text": "n"})", 7 },
        { R"({"type": "mistake", "wrong": "w"})", 8 },
        { R"({"type": "formula", "text": "e"})", 9 },
        { R"({"type": "highlight", "text": "k"})", 10 },
        { R"({"type": "box", "text": "k"})", 10 },
        { R"({"type": "space"})", 11 },
        { R"({"type": "mind-map"})", 12 },
        { R"({"type": "whatever", "text": "t"})", 2 },
        { R"({"text": 42})", 2 },
    };
    for (const Case &c : cases) {
        const auto block = BoardBlock::fromJson(json(c.block));
        // Stops the test here, as the next line reads the optional.
        ASSERT_TRUE(block.has_value()) << c.block;
        EXPECT_EQ(block->block.index(), c.index) << c.block;
    }
    // An unknown type is kept as plain text only if it has some: the same type with a text is the
    // "whatever" row above.
    EXPECT_FALSE(BoardBlock::fromJson(json(R"({"type": "whatever"})")).has_value());
    EXPECT_FALSE(BoardBlock::fromJson(json(R"({"type": "text", "text": "  "})")).has_value());
    EXPECT_FALSE(BoardBlock::fromJson(json(R"(["text"])")).has_value());

    const auto heading = std::get<HeadingBlock>(BoardBlock::fromJson(json(cases[0].block))->block);
    EXPECT_EQ(heading.text, u"Top");
    EXPECT_EQ(heading.color, InkColor::ink);
}

TEST(LessonTest, ScalarsKeepTheirJsonForm)
{
    // Numbers become text as they were written: 42 gains no decimals and 3.0 keeps its own.
    EXPECT_EQ(std::get<TextBlock>(BoardBlock::fromJson(json(R"({"text": 42})"))->block).text, u"42");
    EXPECT_EQ(std::get<TextBlock>(BoardBlock::fromJson(json(R"({"text": 3.0})"))->block).text, u"3.0");
    EXPECT_EQ(textOf(json("true")), u"true");
    EXPECT_EQ(textOf(json(R"([1, "a", null])")), u"[1, a, null]");
    EXPECT_EQ(textOf(json(R"({"k": 2.5})")), u"{k: 2.5}");
    // Empty and null entries are left out and the number becomes text, so four entries give two.
    EXPECT_EQ(textListOf(json(R"(["a", "", null, 3])")), (QStringList { "a", "3" }));
    EXPECT_EQ(textListOf(json(R"("  solo ")")), QStringList { "solo" });
    EXPECT_TRUE(textListOf(json(R"("  ")")).isEmpty());
    // A lone text makes a list of one, but a lone number makes none.
    EXPECT_TRUE(textListOf(json("5")).isEmpty());
}

TEST(LessonTest, BlockFields)
{
    // The direction is pasted in as raw JSON, so callers bring their own quotes; that is how null
    // can be told from an empty text.
    const auto flow = [](const char *direction) {
        return std::get<FlowBlock>(
            BoardBlock::fromJson(json(QStringLiteral(R"({"type": "flow", "nodes": ["a"], "direction": %1})")
                                          .arg(QLatin1String(direction))
                                          .toUtf8()
                                          .constData()))
                ->block)
            .horizontal;
    };
    EXPECT_TRUE(flow("\"horizontal\""));
    EXPECT_TRUE(flow("\"H\""));
    EXPECT_FALSE(flow("\"vertical\""));
    EXPECT_FALSE(flow("\"\""));
    EXPECT_FALSE(flow("null"));

    const auto table = std::get<TableBlock>(
        BoardBlock::fromJson(json(R"({"type": "table", "rows": [["a", "b"], [], "c"]})"))->block);
    // The empty row is dropped and the bare "c" becomes a row of one cell, so three rows give two.
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0], (QStringList { "a", "b" }));
    EXPECT_EQ(table.rows[1], QStringList { "c" });

    const auto doodles = std::get<DoodlesBlock>(BoardBlock::fromJson(json(R"({"type": "doodles",
        "items": [" sun ", {"icon": "leaf", "label": " L ", "color": "blue"}, 3]})"))
                                                    ->block);
    // The 3 is neither a text nor a map, so it makes no doodle.
    ASSERT_EQ(doodles.items.size(), 2u);
    EXPECT_EQ(doodles.items[0].icon, u" sun "); // a text item is taken as it is
    EXPECT_EQ(doodles.items[0].color, InkColor::ink);
    EXPECT_EQ(doodles.items[1].label, u"L");
    EXPECT_EQ(doodles.items[1].color, InkColor::blue);

    // Unlike a text block, a note without text is still a block, and its colour defaults to brand,
    // not ink.
    EXPECT_EQ(std::get<AnnotateBlock>(BoardBlock::fromJson(json(R"({"type": "note"})"))->block).color, InkColor::brand);
    const auto math = std::get<EquationBlock>(BoardBlock::fromJson(json(R"({"type": "math", "latex": "x^2"})"))->block);
    EXPECT_EQ(math.tex, u"x^2");
    EXPECT_EQ(math.text, QString());

    // The kind is the common name, while fields keeps the type as it was given.
    const auto chart = std::get<FigureBlock>(BoardBlock::fromJson(json(R"({"type": "piechart", "text": "c"})"))->block);
    EXPECT_EQ(chart.kind, u"chart");
    EXPECT_EQ(chart.fields.value("type"), Value("piechart"));
    EXPECT_EQ(chart.text, u"c");

    const auto text = std::get<TextBlock>(
        BoardBlock::fromJson(json(R"({"text": "t", "size": " L ", "align": " Center ", "color": "green"})"))->block);
    EXPECT_EQ(text.size, u"L"); // trimmed, not lower-cased
    EXPECT_TRUE(text.center);
    EXPECT_EQ(text.color, InkColor::green);
}

TEST(LessonTest, ColourWords)
{
    struct Case {
        const char *value;
        InkColor expected;
    };
    // Blue is the fallback passed in below and no known word here maps to it, so the last three
    // rows can only get it by falling back: an unknown word, null and a number.
    const Case cases[] = {
        { R"(" Red ")", InkColor::red },
        { R"("purple")", InkColor::brand },
        { R"("PRIMARY")", InkColor::brand },
        { R"("correct")", InkColor::green },
        { R"("yellow")", InkColor::orange },
        { R"("dark")", InkColor::ink },
        { R"("pink")", InkColor::blue },
        { "null", InkColor::blue },
        { "7", InkColor::blue },
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseInkColor(json(c.value), InkColor::blue), c.expected) << c.value;
    EXPECT_EQ(parseInkColor(Value()), InkColor::ink);
}

// What one answer can make is capped far above real lessons.
TEST(LessonTest, OutsideInputStaysBounded)
{
    // Every input must be longer than the cap it meets: 1001 steps, 500 blocks or items, 200 rows
    // of 50 cells. If a limit is raised past one of these, the input has to grow with it or the
    // equality fails.
    ValueList steps;
    ValueList blocks;
    ValueList items;
    for (int i = 0; i < 500; ++i) {
        blocks.emplace_back(ValueMap { { "type", "divider" } });
        items.emplace_back(QString::number(i));
    }
    for (int i = 0; i < 1000; ++i)
        steps.emplace_back(ValueMap { { "say", "s" } });
    steps.emplace_back(ValueMap { { "draw", blocks } });
    ValueList wideRow(items.begin(), items.begin() + 50);
    ValueList manyRows(200, Value(wideRow));
    const ValueMap big { { "type", "table" }, { "header", Value(wideRow) }, { "rows", Value(manyRows) } };

    const Lesson lesson = Lesson::fromJson(ValueMap { { "steps", Value(steps) } });
    EXPECT_EQ(int(lesson.steps.size()), kMaxSteps);
    EXPECT_EQ(int(LessonStep::fromJson(ValueMap { { "draw", blocks } }).blocks.size()), kMaxBlocksPerStep);
    const auto table = std::get<TableBlock>(BoardBlock::fromJson(big)->block);
    EXPECT_EQ(int(table.header.size()), kMaxTableColumns);
    EXPECT_EQ(int(table.rows.size()), kMaxTableRows);
    EXPECT_EQ(int(table.rows[0].size()), kMaxTableColumns);
    EXPECT_EQ(
        int(std::get<BulletsBlock>(BoardBlock::fromJson(ValueMap { { "type", "list" }, { "items", items } })->block)
                .items.size()),
        kMaxListItems);
    EXPECT_EQ(
        int(std::get<DoodlesBlock>(BoardBlock::fromJson(ValueMap { { "type", "icons" }, { "items", items } })->block)
                .items.size()),
        kMaxDoodles);
    // The emoji takes two UTF-16 units, so the text is one unit over the cap. A plain cut at
    // kMaxTextLength would fall between them; the whole pair has to go, which leaves one unit less
    // than the cap.
    const QString longText = QString(kMaxTextLength - 1, u'a') + QString::fromUtf8("😀");
    EXPECT_EQ(textOf(longText).size(), kMaxTextLength - 1); // no half of the pair is left
}

TEST(LessonTest, ALessonsTextsShareOneBudget)
{
    // Every step full of the longest texts: the steps past the budget are left out.
    const QString longest(kMaxTextLength, u'a');
    ValueList steps;
    for (int i = 0; i < kMaxSteps; ++i)
        steps.emplace_back(
            ValueMap { { "say", longest }, { "draw", ValueMap { { "type", "text" }, { "text", longest } } } });
    const Lesson lesson = Lesson::fromJson(ValueMap { { "steps", Value(steps) } });
    // One step costs its narration, its block's text and the four letters of "text", and the
    // division rounds down because a step that doesn't fit whole is left out. This holds only
    // while kMaxSteps is at least the quotient; otherwise the cap on steps would decide the count.
    EXPECT_EQ(int(lesson.steps.size()), kMaxLessonTextUnits / (2 * kMaxTextLength + 4)) << "type names count too";
    // Type names aren't added here, so the sum stays somewhat under what the budget counted.
    qint64 units = 0;
    for (const LessonStep &step : lesson.steps)
        units += step.say.size() + std::get<TextBlock>(step.blocks.at(0).block).text.size();
    EXPECT_LE(units, kMaxLessonTextUnits);
}

} // namespace
} // namespace ivra::whiteboard
