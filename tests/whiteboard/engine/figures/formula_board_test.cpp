/*
 * Lays out an English and an Arabic lesson full of formulas and checks the resulting ink. Each
 * lesson goes from JSON to a Lesson, then through layoutLessons with the figure engine, and the
 * test reads the items back by step. It checks that formulas become strokes and texts without TeX
 * commands, that the ink stays within the board's width, and that a worked solution continued in a
 * later step adds only its new line. Pictures can be saved on the side for viewing by eye.
 */
#include "../render/board_fixture.h"

#include <whiteboard/engine/figures/figure_engine.h>
#include <whiteboard/engine/render/ink_painter.h>
#include <whiteboard/engine/render/lesson_board.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

// The order of the steps matters to the test: step 1 repeats the two work lines of step 0 and adds
// a third, and step 2 holds the fractions and roots. The backslashes are doubled because the raw
// string still passes through the JSON parser.
const char *const kEnglishFormulas = R"json({"title": "Equations", "language": "en", "steps": [
  {"say": "Solve", "draw": [{"type": "title", "text": "Solving a linear equation"},
    {"type": "equation", "tex": "$2x + 3 = 7$"},
    {"type": "work", "lines": [["2x+3=7", "start"], ["2x=4", "subtract 3 from both sides"]], "caption": "one step at a time"}]},
  {"say": "Finish", "draw": [{"type": "work", "lines": [["2x+3=7", "start"], ["2x=4", "subtract 3 from both sides"], ["x=2", "divide by 2"]]}]},
  {"say": "More", "draw": [{"type": "equation", "tex": "x = \\frac{-b \\pm \\sqrt{b^2-4ac}}{2a}", "color": "blue"},
    {"type": "equation", "tex": "\\sum_{i=1}^{n} i = \\frac{n(n+1)}{2} \\quad \\int_0^1 x^2\\,dx = \\frac{1}{3}"},
    {"type": "equation", "tex": "\\left( \\frac{a}{b} \\right)^2 \\Rightarrow \\vec{v} = \\begin{pmatrix} 1 & 2 \\\\ 3 & 4 \\end{pmatrix}"},
    {"type": "equation", "tex": "f(x) = \\begin{cases} x^2 & x \\ge 0 \\\\ -x & x < 0 \\end{cases}"}]}
]})json";

// Here the fractions and roots are in step 1, and the solution is complete within step 0.
const char *const kArabicFormulas = R"json({"title": "معادلات", "language": "ar", "steps": [
  {"say": "الحل", "draw": [{"type": "title", "text": "حل معادلة خطية"},
    {"type": "equation", "tex": "$2x + 3 = 7$"},
    {"type": "work", "lines": [["2x+3=7", "المعادلة"], ["2x=4", "نطرح ٣ من الطرفين"], ["x=2", "نقسم على ٢"]], "caption": "خطوة بخطوة"}]},
  {"say": "المزيد", "draw": [{"type": "equation", "tex": "\\text{المساحة} = \\pi r^2"},
    {"type": "equation", "tex": "x = \\frac{-b \\pm \\sqrt{b^2-4ac}}{2a}"}]}
]})json";

class FormulaBoardTest : public BoardFixture {
protected:
    std::unique_ptr<BoardLayout> lay(const char *json, double width) const
    {
        const Lesson lesson = Lesson::fromJson(*Value::parseJson(QString::fromUtf8(json)));
        auto layout = layoutLessons(width, false, palette, { lesson }, figures::figureEngine());
        // Saving pictures is optional and happens only when the variable names a folder. The
        // checks work on the returned layout, so they give the same result either way.
        if (const QString dir = qEnvironmentVariable("IVRA_SCREENSHOT_DIR"); !dir.isEmpty()) {
            const int steps = int(lesson.steps.size());
            // The height covers all steps and is rounded up, so that a fractional last row is not
            // cut off.
            QImage image(int(width), qCeil(layout->heightUpTo(steps)), QImage::Format_ARGB32_Premultiplied);
            image.fill(palette.paper);
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing);
            paintAllInk(painter, *layout);
            // The name carries language and width, for example formulas-en-640.png, so the four
            // runs of the loop do not overwrite each other.
            image.save(
                QDir(dir).filePath(QStringLiteral("formulas-%1-%2.png")
                                       .arg(QString::fromUtf8(json).contains(QStringLiteral("\"ar\"")) ? "ar" : "en")
                                       .arg(width)));
        }
        return layout;
    }
};

TEST_F(FormulaBoardTest, EquationsAreTypesetAndSolutionsGrowStepByStep)
{
    for (const char *json : { kEnglishFormulas, kArabicFormulas }) {
        for (const double width : { 640.0, 1000.0 }) {
            // This compares pointers, not text, which works because the loop runs over these same
            // two constants. It selects the step with the roots and fractions in each lesson.
            const auto board = lay(json, width);
            // Formulas are typeset (fraction bars and roots are strokes), never written out as TeX.
            EXPECT_GT(count<StrokeInk>(board->itemsOf(json == kEnglishFormulas ? 2 : 1)), 0);
            for (const auto &item : board->items) {
                if (const auto *t = as<TextInk>(item)) {
                    EXPECT_FALSE(t->text().layout().text().contains(u'\\')) << t->text().layout().text().toStdString();
                }
                const QRectF b = item->bounds();
                // One unit of slack on both sides allows for ink that slightly overhangs the edge.
                EXPECT_GE(b.left(), -1) << width;
                EXPECT_LE(b.right(), width + 1) << width;
            }
        }
    }
    // The second step of the English lesson continues the solution: only "x=2" is added.
    const auto board = lay(kEnglishFormulas, 1000);
    // Each equals sign is a text item of its own, so counting them counts the equations written in
    // this step. Writing the whole solution again would give 3.
    int equals = 0;
    for (const auto &item : board->itemsOf(1))
        if (const auto *t = as<TextInk>(item); t && t->text().layout().text() == u"=")
            ++equals;
    EXPECT_EQ(equals, 1);
}

} // namespace
} // namespace ivra::whiteboard
