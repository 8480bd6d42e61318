#include "support/text_fit.h"

#include <i18n/text_pick.h>
#include <ui/text/app_fonts.h>
#include <ui_kit/kit/paragraph_lines.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>

#include <gtest/gtest.h>

using ivra::kit::ParagraphLines;

namespace {

constexpr int kRow = 30;

// Paints each line of a paragraph in a row of its own, flush with the interface's start edge.
class LinesWidget final : public QWidget {
public:
    LinesWidget(const ParagraphLines &lines, const QFont &font, int width)
        : m_lines(lines)
        , m_font(font)
    {
        resize(width, kRow * std::max(1, lines.lineCount()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setFont(m_font);
        p.setPen(Qt::black);
        const Qt::Alignment start = isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft;
        for (int i = 0; i < m_lines.lineCount(); ++i)
            m_lines.drawLine(p, i, QRectF(0, i * kRow, width(), kRow), start);
    }

private:
    const ParagraphLines &m_lines;
    QFont m_font;
};

class ParagraphLinesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ivra::ui::registerAppFonts(); }
};

// Every line reads in the paragraph's direction, whatever letter it opens with: a line that starts
// with a formula or a name in the other script keeps its words in the paragraph's order.
TEST_F(ParagraphLinesTest, EveryLineReadsInTheParagraphsDirection)
{
    struct Case {
        const char *name;
        Qt::LayoutDirection interface;
        QString first; // the paragraph's first line and its second, joined by a space
        QString second;
        QString before; // two words of the second line, before and after in reading order
        QString after;
        bool rightToLeft;
    };
    const Case cases[] = {
        { "Arabic, its second line opening with a formula, Arabic interface", Qt::RightToLeft, u"قانون نيوتن الثاني"_qs,
            u"F = ma للمبتدئين"_qs, u"ma"_qs, u"للمبتدئين"_qs, true },
        { "the same, English interface", Qt::LeftToRight, u"قانون نيوتن الثاني"_qs, u"F = ma للمبتدئين"_qs, u"ma"_qs,
            u"للمبتدئين"_qs, true },
        { "English, its second line opening with an Arabic name, English interface", Qt::LeftToRight,
            u"Notes from the talk by"_qs, u"أحمد علي on motion"_qs, u"علي"_qs, u"motion"_qs, false },
        { "English alone, Arabic interface", Qt::RightToLeft, u"Newton's second law"_qs, u"2nd edition 🙂 notes"_qs,
            u"2nd"_qs, u"notes"_qs, false },
    };
    const QFont font = ivra::i18n::ivraFont(16, 700).font;
    const QFontMetricsF metrics(font);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const int width
            = int(std::ceil(std::max(metrics.horizontalAdvance(c.first), metrics.horizontalAdvance(c.second)))) + 4;
        const ParagraphLines lines(c.first + u' ' + c.second, font, width, 3, c.interface);
        ASSERT_EQ(lines.lineCount(), 2);
        EXPECT_EQ(lines.lineText(1).trimmed(), c.second);
        EXPECT_EQ(lines.direction(), c.rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);

        LinesWidget widget(lines, font, width);
        widget.setLayoutDirection(c.interface);
        QList<ivra::test::TextRun> second = ivra::test::textRuns(&widget);
        second.removeIf([](const ivra::test::TextRun &run) { return run.box.center().y() < kRow; });
        const auto runOf = [&](const QString &word) {
            const auto run = std::find_if(
                second.begin(), second.end(), [&](const ivra::test::TextRun &r) { return r.text.contains(word); });
            return run == second.end() ? QRectF() : run->box;
        };
        const QRectF before = runOf(c.before);
        const QRectF after = runOf(c.after);
        ASSERT_FALSE(before.isNull() || after.isNull());
        if (c.rightToLeft)
            EXPECT_GT(before.center().x(), after.center().x());
        else
            EXPECT_LT(before.center().x(), after.center().x());
    }
}

// The last line a paragraph has room for ends in an ellipsis at the text's own end, and stays in
// the paragraph's direction; a text that fits is not cut.
TEST_F(ParagraphLinesTest, TheLastLineIsCutAtTheTextsOwnEnd)
{
    const QFont font = ivra::i18n::ivraFont(14, 700).font;
    struct Case {
        const char *name;
        QString text;
        int maxLines;
        int lines;
        bool cut;
    };
    const QString arabic = u"ملخص المحاضرة الثالثة عن الحركة الدائرية F = ma والقوة المركزية والتسارع"_qs;
    const Case cases[] = {
        { "fits in two", u"Circular motion"_qs, 2, 1, false },
        { "Arabic, cut to two", arabic, 2, 2, true },
        { "Arabic, cut to one", arabic, 1, 1, true },
        { "English, cut to two", u"Chapter three: circular motion, centripetal force and acceleration"_qs, 2, 2, true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const ParagraphLines lines(c.text, font, 140, c.maxLines, Qt::RightToLeft);
        ASSERT_EQ(lines.lineCount(), c.lines);
        const QString last = lines.lineText(lines.lineCount() - 1);
        EXPECT_EQ(last.endsWith(QChar(0x2026)), c.cut) << last.toStdString();
        EXPECT_LE(QFontMetricsF(font).horizontalAdvance(last.trimmed()), 140 + 0.5);
        QString shown;
        for (int i = 0; i < lines.lineCount(); ++i)
            shown += lines.lineText(i);
        // The joiner that keeps an Arabic letter's joined form before the ellipsis.
        shown.remove(QChar(0x200D));
        if (!c.cut)
            EXPECT_EQ(shown, c.text);
        else
            EXPECT_TRUE(c.text.startsWith(shown.chopped(1).trimmed())) << shown.toStdString();
    }
}

} // namespace
