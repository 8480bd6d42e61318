#include "support/text_fit.h"

#include <ui/text/wrapped_text_style.h>

#include <QLabel>
#include <QStyleFactory>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace ivra::ui {
namespace {

// The right edge of each line: runs whose middles lie within a few pixels share one (an Arabic
// and a Latin font place their boxes apart).
QList<QPair<double, double>> lineEnds(const QList<ivra::test::TextRun> &runs)
{
    QList<QPair<double, double>> lines; // middle, right edge
    for (const ivra::test::TextRun &run : runs) {
        const double middle = run.box.center().y();
        auto line = std::find_if(
            lines.begin(), lines.end(), [&](const auto &known) { return std::abs(known.first - middle) < 4; });
        if (line == lines.end())
            lines.append({ middle, run.box.right() });
        else
            line->second = std::max(line->second, run.box.right());
    }
    return lines;
}

// Wrapped Arabic labels in a right-to-left window, at widths where one line or
// another just fills its box: every line ends at the box's edge, none starts past the other,
// and the lines stay where Qt puts them in height.
TEST(WrappedTextStyleTest, RightToLeftLinesEndAtTheEdgeAndStayWhole)
{
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(QStringLiteral("Fusion")));
    WrappedTextStyle style(QStringLiteral("Fusion"), nullptr);
    for (const QString &text :
        { u"+50 نقطة لكل إجابة صحيحة في النظام الدولي للوحدات"_qs, u"اسأل IvraAI عن هذه المجموعة الدراسية اليوم"_qs })
        for (int width = 90; width <= 170; width += 3) {
            SCOPED_TRACE(width);
            QWidget window;
            window.setLayoutDirection(Qt::RightToLeft);
            window.resize(width, 200);
            auto *label = new QLabel(text, &window);
            QFont font = label->font();
            font.setPixelSize(13);
            label->setFont(font);
            label->setWordWrap(true);
            label->setGeometry(0, 0, width, 200);
            window.show();
            label->setStyle(plain.get());
            const QList<ivra::test::TextRun> byQt = ivra::test::textRuns(label);
            label->setStyle(&style);
            const QList<ivra::test::TextRun> runs = ivra::test::textRuns(label);

            ASSERT_EQ(runs.size(), byQt.size());
            for (qsizetype i = 0; i < runs.size(); ++i) {
                EXPECT_EQ(runs[i].text, byQt[i].text);
                EXPECT_DOUBLE_EQ(runs[i].box.top(), byQt[i].box.top()) << runs[i].text.toStdString();
                EXPECT_GE(runs[i].box.left(), -0.5) << runs[i].text.toStdString();
            }
            for (const auto &[middle, end] : lineEnds(runs))
                EXPECT_NEAR(end, width, 0.5) << "line at " << middle;
            label->setStyle(nullptr);
        }
}

} // namespace
} // namespace ivra::ui
