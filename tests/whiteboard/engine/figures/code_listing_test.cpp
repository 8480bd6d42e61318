/*
 * Checks code listings from the choice of language family to the finished rows. A row is a text
 * item whose layout carries format ranges, and the tests read colour and weight back from those
 * ranges instead of from pixels. The words come out as the language heading, if there is one, then
 * the code rows and then the caption. Most input is JSON; listings that are generated in a loop
 * are passed as values.
 */
#include "figure_fixture.h"

#include <whiteboard/engine/figures/code_syntax.h>
#include <whiteboard/engine/figures/figure_helpers.h>

#include <QGlyphRun>
#include <QRawFont>

namespace ivra::whiteboard::figures {
namespace {

class CodeListingTest : public FigureFixture {
protected:
    // The colour and weight of the first format range covering the word in a row.
    struct Look {
        QColor colour;
        bool bold = false;
    };
    // Looks at the word's first character only, and at its first occurrence in the row. A word
    // that is not there gives position -1, which no range contains, so the result is empty.
    static std::optional<Look> lookOf(const TextInk &row, const QString &word)
    {
        const qsizetype at = row.text().layout().text().indexOf(word);
        for (const auto &range : row.text().layout().formats()) {
            // The end is exclusive: a range starting at 0 with length 6 covers "return" but not
            // the space at 6.
            if (range.start <= at && at < range.start + range.length)
                return Look { range.format.foreground().color(), range.format.fontWeight() == QFont::Bold };
        }
        return std::nullopt;
    }
};

TEST_F(CodeListingTest, Families)
{
    struct Case {
        const char *language;
        const char *listing;
        CodeStyle style;
    };
    // With no language given the listing decides: "def f():" makes it the hash family, while "x =
    // 1" alone is not enough. A named language goes first, so "Output" stays plain although its
    // listing looks like Python. Where the second member is left out, plain is false.
    const Case cases[] = {
        { "Python", "x = 1", { CodeFamily::hash } },
        { "", "x = 1\ndef f():\n  pass", { CodeFamily::hash } },
        { "", "x = 1", { CodeFamily::other } },
        { "PostgreSQL", "", { CodeFamily::sql } },
        { "yaml", "", { CodeFamily::shell } },
        { "JSON", "", { CodeFamily::web } },
        { "c#", "", { CodeFamily::slash } },
        { "cobol", "", { CodeFamily::other } },
        { "Output", "def f():", { CodeFamily::other, true } },
    };
    for (const Case &c : cases) {
        const CodeStyle style = codeStyleOf(QString::fromUtf8(c.language), QString::fromUtf8(c.listing));
        EXPECT_EQ(style.family, c.style.family) << c.language;
        EXPECT_EQ(style.plain, c.style.plain) << c.language;
    }
}

TEST_F(CodeListingTest, TokenColours)
{
    struct Case {
        const char *name;
        const char *json;
        const char *word;
        QColor colour;
        bool bold;
    };
    const QColor brand = palette.brand;
    // Upper-case SQL words are keywords in Python too, lower-case ones only in the sql family. In
    // "#include" the # starts no comment, so the word after it can be a keyword. An overlong word
    // after the fence is not taken as a language, yet "// c" is still coloured as a comment.
    const Case cases[] = {
        { "a fenced python comment", "{\"code\": \"```python\\nx = 1  # note\\n```\"}", "# note", Fig::ink(0.5),
            false },
        { "string", R"j({"code": "s = 'hi'", "language": "py"})j", "'hi'", kFigGreen, false },
        { "number", R"j({"code": "s = 42", "language": "py"})j", "42", kFigOrange, false },
        { "keyword", R"j({"code": "return x", "language": "js"})j", "return", brand, true },
        { "upper-case SQL in python", R"j({"code": "q = SELECT", "language": "python"})j", "SELECT", brand, true },
        { "lower-case SQL only in sql", R"j({"code": "q = select", "language": "python"})j", "select", Fig::ink(),
            false },
        { "sql family", R"j({"code": "select 1", "language": "sql"})j", "select", brand, true },
        { "no keywords in shell", R"j({"code": "if [ x ]", "language": "bash"})j", "if", Fig::ink(), false },
        { "shell comment after a space", R"j({"code": "ls # all", "language": "sh"})j", "# all", Fig::ink(0.5), false },
        { "preprocessor is not a comment", R"j({"code": "#include <x>"})j", "include", brand, true },
        { "plain output", R"j({"code": "return 'x' # 3", "language": "output"})j", "return", Fig::ink(), false },
        { "a long fence word is no language", "{\"code\": \"```javascriptish\\n// c\"}", "// c", Fig::ink(0.5), false },
    };
    for (const Case &c : cases) {
        const Drawn d = draw(fgCode, c.json);
        ASSERT_FALSE(d.texts().empty()) << c.name;
        // Searched by content because the first text may be the language heading and not a row of
        // code.
        const TextInk *row = nullptr;
        for (const TextInk *t : d.texts()) {
            if (t->text().layout().text().contains(QString::fromUtf8(c.word)))
                row = t;
        }
        // Stops here if no row has the word; the next line dereferences the pointer.
        ASSERT_NE(row, nullptr) << c.name;
        const auto look = lookOf(*row, QString::fromUtf8(c.word));
        ASSERT_TRUE(look) << c.name;
        EXPECT_EQ(look->colour, c.colour) << c.name;
        EXPECT_EQ(look->bold, c.bold) << c.name;
    }
}

// The code face is laid out unshaped and has no Arabic: an Arabic comment is shaped in the body
// family, so its letters join (the two behs of "بب" take their initial and final forms) while the
// code keeps its own face.
TEST_F(CodeListingTest, ArabicCommentsAreShapedInTheBodyFamily)
{
    const Drawn d = draw(fgCode, R"j({"code": "x = 1  # بب", "language": "python"})j");
    const std::vector<const TextInk *> texts = d.texts();
    // Found by how it starts, so a heading above the row does not matter.
    const auto row
        = std::ranges::find_if(texts, [](const TextInk *t) { return t->text().layout().text().startsWith(u"x = 1"); });
    ASSERT_NE(row, texts.end());
    const QTextLayout &layout = (*row)->text().layout();
    QStringList families;
    QList<quint32> behs;
    // A glyph run has a single font, so a row in two faces comes apart into at least two runs.
    for (const QGlyphRun &run : layout.glyphRuns()) {
        families << run.rawFont().familyName();
        // Keeps the glyphs of the last run in the Arabic face; both letters must be in that one
        // run for the count below to be 2.
        if (run.rawFont().familyName().startsWith(u"Tajawal"))
            behs = run.glyphIndexes();
    }
    EXPECT_TRUE(std::ranges::any_of(families, [](const QString &f) { return f.startsWith(u"JetBrains Mono"); }))
        << families.join(u", ").toStdString();
    ASSERT_EQ(behs.size(), 2) << families.join(u", ").toStdString();
    // The same letter twice would have equal glyph indexes if it were left unshaped.
    EXPECT_NE(behs[0], behs[1]) << "joined forms, not two isolated letters";
}

TEST_F(CodeListingTest, LinesAndBox)
{
    struct Case {
        const char *name;
        const char *json;
        QStringList words;
    };
    // The text is the program when there is no code and the caption when there is. A tab becomes
    // four spaces, and the blank row between a() and b() adds no word.
    const Case cases[] = {
        { "program under text, no caption", R"j({"text": "print(1)"})j", { "print(1)" } },
        { "caption under text when code is given", R"j({"code": "x", "text": "Listing 1"})j", { "x", "Listing 1" } },
        { "fence language, blank lines trimmed, blank rows kept", "{\"code\": \"```js\\n\\na()\\n\\n\\tb()\\n```\"}",
            { "js", "a()", "    b()" } },
        { "only blank lines: nothing", "{\"code\": \"  \\n\\n \"}", {} },
    };
    for (const Case &c : cases)
        EXPECT_EQ(draw(fgCode, c.json).words(), c.words) << c.name;

    QStringList many;
    for (int i = 0; i < 30; ++i)
        many << QStringLiteral("line%1").arg(i);
    // Thirty lines are cut to 24 rows: line0 to line22 and then a row with just an ellipsis, which
    // is why index 22 still holds a line.
    const Drawn d = draw(fgCode, Value(ValueMap { { "code", many.join(u'\n') } }));
    ASSERT_EQ(d.texts().size(), 24u);
    EXPECT_EQ(d.words().last(), u"\u2026");
    EXPECT_EQ(d.words()[22], u"line22");
    // 24 rows of 1.45 × 20 and the padding.
    EXPECT_NEAR(d.strokes()[0]->bounds().height(), 24 * 29 + 26, 3);
}

TEST_F(CodeListingTest, LongLinesShrinkThenCut)
{
    // On a 640 board a 200-character line takes the smallest size and is cut with an
    // ellipsis, never inside a surrogate pair.
    for (const QString &line : { QString(200, u'x'), QString(60, u'x') + QString::fromUtf8("😀").repeated(70) }) {
        const Drawn d = draw(fgCode, Value(ValueMap { { "code", line } }), 640);
        ASSERT_EQ(d.texts().size(), 1u);
        const TextInk *row = d.texts()[0];
        EXPECT_DOUBLE_EQ(row->text().style().fontSize, 13);
        const QString shown = row->text().layout().text();
        EXPECT_TRUE(shown.endsWith(u"\u2026"));
        EXPECT_LT(shown.size(), line.size());
        // The last unit is the ellipsis and the one before it the last kept; a high surrogate
        // there would be half an emoji.
        EXPECT_FALSE(shown[shown.size() - 2].isHighSurrogate());
        // The row has to end at the side margin of 36, that is by 604, with 1 to spare.
        EXPECT_LE(row->bounds().right(), 640 - 36 + 1);
    }
}

TEST_F(CodeListingTest, RightToLeftKeepsRowsLeftToRight)
{
    const char *json = R"j({"code": "x = 1 # واحد", "language": "python"})j";
    // The same listing is drawn on a left-to-right and a right-to-left board, and the Arabic
    // comment must not turn the row around either.
    const Drawn ltr = draw(fgCode, json);
    const Drawn rtl = draw(fgCode, json, 1000, true);
    // The listing has no caption, so the last text is the row of code.
    EXPECT_EQ(rtl.texts().back()->text().direction(), Qt::LeftToRight);
    EXPECT_EQ(ltr.texts().back()->offset(), rtl.texts().back()->offset());
    // The box stays centred on the 1000-wide board.
    EXPECT_NEAR(centreOf(*rtl.strokes()[0]).x(), 500, 1.5);
}

TEST_F(CodeListingTest, EmptyCodeFallsBackToItsText)
{
    // Goes through lay() with the figure's kind, not straight to fgCode, because the fallback to
    // plain text is tested at that level.
    EXPECT_EQ(
        lay(QStringLiteral("code"), R"j({"code": "  ", "text": "A listing"})j").words(), QStringList { "A listing" });
}

} // namespace
} // namespace ivra::whiteboard::figures
