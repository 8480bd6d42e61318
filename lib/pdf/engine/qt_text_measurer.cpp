/*
 * Lays text out with QTextLayout and keeps the finished layout, so that measuring, page cutting
 * and painting all work from the same lines. The constructor does all the layout: a first pass
 * without wrapping finds the natural width, a second at the final width wraps if needed and
 * aligns. Lines are stacked at one fixed line height rather than at their own heights, so height
 * and line bottoms are plain multiples of it. Painting also passes the layout to the page's text
 * recorder, when the painter's device has one.
 */
#include "qt_text_measurer.h"

#include "page_text_recorder.h"
#include <pdf/api/ivra_pdf.h>

#include <ui/text/app_fonts.h>

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>

namespace ivra::pdf {

namespace {

constexpr double kUnbounded = 1e7;

class QtPdfText final : public PdfText {
public:
    QtPdfText(const QString &text, const i18n::IvraTextStyle &style, double maxWidth, PdfAlign align)
        : m_layout(std::make_unique<QTextLayout>(text, style.font))
        , m_color(style.color.isValid() ? style.color : QColor(Qt::black))
    {
        QTextOption option;
        option.setTextDirection(IvraPdf::isArabic(text) ? Qt::RightToLeft : Qt::LeftToRight);
        // Leading is the start of the line's direction, as Qt flips it for right-to-left text.
        option.setAlignment(align == PdfAlign::Center ? Qt::AlignHCenter : Qt::AlignLeading);
        option.setUseDesignMetrics(true);

        const QFontMetricsF metrics(style.font);
        const double ascent = metrics.ascent();
        const double descent = metrics.descent();
        // A given line height is filled by the font's ascent and descent in proportion.
        m_lineHeight = style.height ? style.fontSize * *style.height : metrics.height();
        // The baseline's distance from the line's top: ascent 30 and descent 10 in a line of 60
        // give 30 * 60 / 40 = 45. Metrics that add up to nothing would divide by zero, so the bare
        // ascent stands in.
        m_baseline = ascent + descent > 0 ? ascent * m_lineHeight / (ascent + descent) : ascent;

        // First without wrapping: the natural width is that of the longest hard line.
        option.setWrapMode(QTextOption::NoWrap);
        m_layout->setTextOption(option);
        double natural = 0;
        if (layoutLines(kUnbounded) > 0) {
            for (int i = 0; i < m_layout->lineCount(); ++i)
                natural = std::max(natural, m_layout->lineAt(i).naturalTextWidth());
        }
        m_width = std::min(natural, maxWidth);
        // Text that fits keeps NoWrap, so rounding cannot break a line laid out at exactly its
        // natural width.
        if (natural > maxWidth) {
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            m_layout->setTextOption(option);
        }
        // Laid out again at the final width so that alignment works within it.
        layoutLines(m_width);
    }

    double width() const override { return m_width; }
    double height() const override { return m_lineHeight * m_layout->lineCount(); }
    std::vector<double> lineBottoms() const override
    {
        std::vector<double> bottoms;
        for (int i = 1; i <= m_layout->lineCount(); ++i)
            bottoms.push_back(m_lineHeight * i);
        return bottoms;
    }
    void paint(QPainter &painter, QPointF topLeft) const override
    {
        painter.save();
        painter.setPen(m_color);
        m_layout->draw(&painter, topLeft);
        if (PageTextRecorder *recorder = PageTextRecorder::of(painter))
            recorder->addLayout(*m_layout, topLeft, painter);
        painter.restore();
    }

private:
    int layoutLines(double lineWidth)
    {
        m_layout->beginLayout();
        double top = 0;
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(lineWidth);
            // Lines up baselines, not tops: a line whose fallback font has a larger ascent starts
            // higher, so the spacing stays even. With a baseline of 45, a line height of 60 and an
            // ascent of 30, the second line goes to y 75 and its baseline to 105.
            line.setPosition(QPointF(0, top + m_baseline - line.ascent()));
            top += m_lineHeight;
        }
        m_layout->endLayout();
        return m_layout->lineCount();
    }

    std::unique_ptr<QTextLayout> m_layout;
    QColor m_color;
    double m_lineHeight = 0;
    double m_baseline = 0;
    double m_width = 0;
};

// Hard line breaks, as QTextLayout takes them.
QString withLineSeparators(QString text)
{
    // The pair goes first; otherwise each "\r\n" would become two separators and leave an empty
    // line.
    text.replace(QStringLiteral("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return text;
}

} // namespace

std::unique_ptr<PdfText> QtTextMeasurer::layout(
    const QString &text, const i18n::IvraTextStyle &style, double maxWidth, PdfAlign align) const
{
    return std::make_unique<QtPdfText>(withLineSeparators(text), style, maxWidth, align);
}

const PdfTextMeasurer &PdfTextMeasurer::standard()
{
    // Initialised once, on the first call, with the fonts registered before any caller can lay
    // text out.
    static const QtTextMeasurer measurer = [] {
        ui::registerAppFonts();
        return QtTextMeasurer();
    }();
    return measurer;
}

} // namespace ivra::pdf
