/*
 * Checks how fgWork writes worked solutions: lines of formulas aligned at their relations, with
 * optional notes beside them. The tests build a parameter map, run fgWork on a board and then look
 * up the drawn texts in the board's item list by their content. The board also carries state from
 * one call to the next, workStep and workKeys, which lets a following step draw just its new
 * lines. That makes the order of calls and the step index in Fig matter wherever a board is used
 * more than once.
 */
#include "../render/board_fixture.h"

#include <whiteboard/engine/figures/work.h>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// The helpers fall into two groups: params, texts and noted build the input of fgWork, while
// written, at and right read positions back from the items it added.
class WorkTest : public BoardFixture {
protected:
    static ValueMap params(ValueList lines, const QString &caption = {})
    {
        ValueMap m;
        m.insert(QStringLiteral("lines"), Value(std::move(lines)));
        // The caption key is left out when there is no caption, so these tests run fgWork without
        // that entry instead of with an empty string.
        if (!caption.isEmpty())
            m.insert(QStringLiteral("caption"), Value(caption));
        return m;
    }
    static ValueList texts(std::initializer_list<const char *> lines)
    {
        ValueList out;
        for (const char *l : lines)
            out.emplace_back(QString::fromUtf8(l));
        return out;
    }
    // A line with a note is itself a list of two values, the formula first and the note second.
    static ValueList noted(const char *formula, const QString &note)
    {
        return ValueList { Value(QString::fromUtf8(formula)), Value(note) };
    }

    // The texts drawn for a step, with their top-left corners.
    static std::vector<std::pair<QString, QPointF>> written(const std::vector<InkItemPtr> &items)
    {
        std::vector<std::pair<QString, QPointF>> out;
        // Items that are not text are passed over, so strokes such as drawn lines never show up in
        // the result.
        for (const auto &item : items)
            if (const auto *t = as<TextInk>(item))
                out.emplace_back(t->text().layout().text(), t->offset());
        return out;
    }
    // Gives the corner of each match in drawing order. The whole text of an item has to match, so
    // looking for "q" does not find a longer run that contains it. An empty result means that
    // nothing of that text was drawn.
    static std::vector<QPointF> at(const std::vector<InkItemPtr> &items, const QString &text)
    {
        std::vector<QPointF> out;
        for (const auto &[t, p] : written(items))
            if (t == text)
                out.push_back(p);
        return out;
    }
    // Returns the right edge of the first match. If there is none the result is NAN, which fails
    // an EXPECT_NEAR because comparisons with NAN are false.
    static double right(const std::vector<InkItemPtr> &items, const QString &text)
    {
        for (const auto &item : items)
            if (const auto *t = as<TextInk>(item); t && t->text().layout().text() == text)
                return t->bounds().right();
        return NAN;
    }
};

TEST_F(WorkTest, RelationsStandInOneColumn)
{
    BoardLayout b = board();
    Fig fig { b, 0 };
    fgWork(fig, params(texts({ "2x+3=7", "2x=4", "x=2" })));
    const auto equals = at(b.items, QStringLiteral("="));
    // The count is asserted and not just expected, since the lines below index into the vector.
    ASSERT_EQ(equals.size(), 3u);
    EXPECT_DOUBLE_EQ(equals[0].x(), equals[1].x());
    EXPECT_DOUBLE_EQ(equals[1].x(), equals[2].x());
    EXPECT_LT(equals[0].y(), equals[1].y());
    // Left-hand sides end at the relation column, right-hand sides start together.
    EXPECT_NEAR(right(b.items, QStringLiteral("3")), right(b.items, QStringLiteral("x")), 1.5);
    const auto sevens = at(b.items, QStringLiteral("7"));
    const auto fours = at(b.items, QStringLiteral("4"));
    ASSERT_EQ(sevens.size(), 1u);
    ASSERT_EQ(fours.size(), 1u);
    EXPECT_NEAR(sevens[0].x(), fours[0].x(), 1.5);
}

TEST_F(WorkTest, SplitsAtTheFirstTopLevelRelation)
{
    // Writes a row as its children separated by spaces. A symbol shows its own text and any other
    // node shows "#", so a group or a fraction stays one mark and its inside cannot be mistaken
    // for the top level.
    const auto shapeOf = [](const MNodePtr &row) {
        QStringList items;
        for (const auto &c : row->children)
            items << (c->kind == MNode::Kind::sym ? c->text : QStringLiteral("#"));
        return items.join(u' ');
    };
    // In "a=b=c" the second relation stays in the right part. A relation inside braces or a
    // fraction does not split, so the whole formula lands on the right with an empty left. The
    // arrow does split, but its node is not a plain symbol and shows as "#".
    const struct {
        const char *tex;
        const char *left;
        const char *rel;
        const char *right;
    } cases[] = {
        { "a=b=c", "a", "=", "b = c" },
        { "{a=b}+c", "", nullptr, "# + c" },
        { "\\frac{a=b}{c}", "", nullptr, "#" },
        { "p \\Rightarrow q", "p", "#", "q" },
        { "a<b", "a", "<", "b" },
    };
    for (const auto &c : cases) {
        // The parts are left side, relation and right side. The relation is null when the formula
        // has none, whereas the outer two are read here without a check and must be rows even if
        // empty.
        const auto parts = fgSplitAtRelation(fgMathParse(QString::fromUtf8(c.tex)));
        EXPECT_EQ(shapeOf(parts[0]), QString::fromUtf8(c.left)) << c.tex;
        EXPECT_EQ(parts[1] ? shapeOf(parts[1]) : QString(), c.rel ? QString::fromUtf8(c.rel) : QString()) << c.tex;
        EXPECT_EQ(shapeOf(parts[2]), QString::fromUtf8(c.right)) << c.tex;
    }
}

TEST_F(WorkTest, LinesWithoutRelationStartWithTheRightSides)
{
    BoardLayout b = board();
    Fig fig { b, 0 };
    // "q" has no relation, so it is treated as a right side and starts under the 5, not at the
    // left margin.
    fgWork(fig, params(texts({ "y=5", "q" })));
    EXPECT_NEAR(at(b.items, QStringLiteral("5"))[0].x(), at(b.items, QStringLiteral("q"))[0].x(), 1.5);

    BoardLayout none = board();
    Fig plain { none, 0 };
    // With no relation on any line there is no column to line up on, and both lines still start
    // together.
    fgWork(plain, params(texts({ "abc", "q" })));
    EXPECT_NEAR(at(none.items, QStringLiteral("abc"))[0].x(), at(none.items, QStringLiteral("q"))[0].x(), 1.5);
}

TEST_F(WorkTest, ContinuationDrawsOnlyTheNewLines)
{
    BoardLayout b = board();
    // Runs fgWork on the shared board and returns just the items this call appended, by
    // remembering the item count from before. It relies on new items going to the end of the list.
    const auto step = [&b](int index, std::initializer_list<const char *> lines) {
        const size_t before = b.items.size();
        Fig fig { b, index };
        fgWork(fig, params(texts(lines)));
        return std::vector<InkItemPtr>(b.items.begin() + qsizetype(before), b.items.end());
    };
    step(0, { "2x+3=7", "2x=4" });
    // The first two lines match those of step 0 although one is spaced differently, so spaces do
    // not count in the comparison. Only "x=2" is new, which leaves a single relation to draw.
    const auto next = step(1, { "2x + 3 = 7", "2x=4", "x=2" });
    EXPECT_EQ(at(next, QStringLiteral("=")).size(), 1u);
    EXPECT_FALSE(at(next, QStringLiteral("2")).empty());
    // The same lines again, with nothing added, are drawn in full.
    EXPECT_EQ(at(step(1, { "2x+3=7", "2x=4", "x=2" }), QStringLiteral("=")).size(), 3u);
    // Two steps later a continuation starts afresh.
    EXPECT_EQ(at(step(3, { "2x+3=7", "2x=4", "x=2", "x-2=0" }), QStringLiteral("=")).size(), 4u);
    // The latest call replaces the remembered step and lines: step 3 with its four keys.
    EXPECT_EQ(b.workStep, 3);
    EXPECT_EQ(b.workKeys.size(), 4);
}

TEST_F(WorkTest, ReadsAtMostSixEntriesAndSkipsOthers)
{
    ValueList seven = texts({ "a=1", "b=2", "c=3", "d=4", "e=5", "f=6", "g=7" });
    BoardLayout b = board();
    Fig fig { b, 0 };
    fgWork(fig, params(seven));
    EXPECT_EQ(at(b.items, QStringLiteral("=")).size(), 6u);
    EXPECT_TRUE(at(b.items, QStringLiteral("g")).empty());

    ValueList mixed = texts({ "a=1", "b=2", "c=3", "d=4", "e=5" });
    // The list becomes a, b, 7, c, d, e and then the map. The number takes one of the six places
    // without being drawn, so five formulas remain and the map is past the limit. An entry that is
    // skipped leaves no key either.
    mixed.insert(mixed.begin() + 2, Value(7));
    ValueMap entry;
    entry.insert(QStringLiteral("eq"), Value(QStringLiteral("z=9")));
    mixed.emplace_back(entry);
    BoardLayout m = board();
    Fig mf { m, 0 };
    fgWork(mf, params(mixed));
    EXPECT_EQ(at(m.items, QStringLiteral("=")).size(), 5u);
    EXPECT_TRUE(at(m.items, QStringLiteral("z")).empty()); // the seventh entry
    EXPECT_EQ(m.workKeys.size(), 5);
}

TEST_F(WorkTest, NotesStandBesideTheFormulas)
{
    const QString arabic = QString::fromUtf16(u"نطرح ثلاثة من الطرفين");
    const QString latin = QStringLiteral("subtract three from both sides");
    for (const bool rtl : { false, true }) {
        BoardLayout b = board(1000, rtl);
        Fig fig { b, 0 };
        fgWork(fig, params({ Value(noted("2x+3=7", arabic)), Value(noted("2x=4", latin)) }));
        const auto formulas = at(b.items, QStringLiteral("="));
        ASSERT_EQ(formulas.size(), 2u);
        const auto *arabicNote = std::find_if(b.items.begin(), b.items.end(), [&](const InkItemPtr &i) {
            return as<TextInk>(i) && as<TextInk>(i)->text().layout().text() == arabic;
        })->get();
        const auto *latinNote = std::find_if(b.items.begin(), b.items.end(), [&](const InkItemPtr &i) {
            return as<TextInk>(i) && as<TextInk>(i)->text().layout().text() == latin;
        })->get();
        const auto &an = static_cast<const TextInk &>(*arabicNote);
        const auto &ln = static_cast<const TextInk &>(*latinNote);
        // The size follows the script of the note and not the direction of the board, as both
        // passes expect the same values: 26.25 for Arabic and 22.68 for Latin.
        EXPECT_DOUBLE_EQ(an.text().style().fontSize, 25 * 1.05);
        EXPECT_DOUBLE_EQ(ln.text().style().fontSize, 21 * 1.08);
        // Notes wrap at 300; the small term absorbs rounding.
        EXPECT_LE(ln.bounds().width(), 300 + 1e-9);
        if (rtl) {
            EXPECT_LT(an.bounds().right(), formulas[0].x());
        } else {
            EXPECT_GT(an.bounds().left(), formulas[0].x());
        }
        // A note never starts above the cursor or over the note before it.
        EXPECT_GE(an.bounds().top(), 40 - 2 + 2 - 1e-9);
        EXPECT_GE(ln.bounds().top(), an.bounds().bottom() + 2 - 1e-9);
    }
}

TEST_F(WorkTest, AWrappedNoteIsAsWideAsItsLongestLineAndKeepsToTheFormulasSide)
{
    // A note in the other script than the board's: it still lines up on the formulas' side.
    const QString latin = QStringLiteral("subtract three from both sides of the equation, then divide both by two");
    const QString arabic = QString::fromUtf16(u"نطرح ثلاثة من الطرفين ثم نقسم الطرفين على اثنين لنجد قيمة س");
    for (const bool rtl : { true, false }) {
        SCOPED_TRACE(rtl ? "right-to-left board" : "left-to-right board");
        const QString note = rtl ? latin : arabic;
        BoardLayout b = board(1000, rtl);
        Fig fig { b, 0 };
        fgWork(fig, params({ Value(noted("2x+3=7", note)) }));
        // The loop picks out the note by its full text and gathers the outer edges of all other
        // texts, which are the formula. The infinite start values give way to the first text that
        // is met.
        const TextInk *noteInk = nullptr;
        double formulasLeft = INFINITY;
        double formulasRight = -INFINITY;
        for (const auto &item : b.items) {
            const auto *t = as<TextInk>(item);
            if (!t)
                continue;
            if (t->text().layout().text() == note) {
                noteInk = t;
            } else {
                formulasLeft = std::min(formulasLeft, t->bounds().left());
                formulasRight = std::max(formulasRight, t->bounds().right());
            }
        }
        ASSERT_TRUE(noteInk);
        const BoardText &text = noteInk->text();
        ASSERT_GE(text.lines().size(), 2u) << "the note wraps";
        double longest = 0;
        for (const BoardText::Line &line : text.lines()) {
            longest = std::max(longest, line.width);
            // Every line against the formulas' side: the right edge on a right-to-left board.
            const double gap = rtl ? text.width() - (line.left + line.width) : line.left;
            EXPECT_NEAR(gap, 0, 1.0);
        }
        // If the block kept its full wrapping width, its edge could line up while the visible
        // words stood away from the formula.
        EXPECT_NEAR(text.width(), longest, 1.0) << "no wider than its longest line";
        const double fromFormulas
            = rtl ? formulasLeft - noteInk->bounds().right() : noteInk->bounds().left() - formulasRight;
        EXPECT_NEAR(fromFormulas, 26, 3.0);
    }
}

TEST_F(WorkTest, WideLinesShrinkTogether)
{
    BoardLayout b = board(640);
    Fig fig { b, 0 };
    fgWork(fig, params(texts({ "a+b+c+d+e+f+g+h+i+j+k+l+m=n+o+p+q+r+s+t+u+v+w+x+y+z", "x=1" })));
    const auto *first = as<TextInk>(b.items.front());
    ASSERT_TRUE(first);
    // The long line does not fit at the full size of 36.72, so it is scaled down, but not below
    // 21.6.
    EXPECT_LT(first->text().style().fontSize, 34 * 1.08);
    EXPECT_GE(first->text().style().fontSize, 20 * 1.08 - 1e-9);
}

TEST_F(WorkTest, NoLinesDrawsOnlyTheCaption)
{
    BoardLayout b = board();
    Fig fig { b, 0 };
    // The cursor is noted first to show that the caption alone still moves it down.
    const double y0 = b.y;
    fgWork(fig, params({}, QStringLiteral("nothing to solve")));
    ASSERT_EQ(b.items.size(), 1u);
    EXPECT_GT(b.y, y0);
}

} // namespace
} // namespace ivra::whiteboard
