#pragma once

#include <pdf/engine/text_measurer.h>

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace ivra::pdf::test {

// Text of fixed metrics, so layout and pagination are checked against plain arithmetic: every
// UTF-16 unit is half the font size wide, a line is size × line height (1.2 when unset) tall,
// lines break at "\n" and wherever the next unit would pass the maximum width.
class FakeText final : public PdfText {
public:
    FakeText(const QString &text, const i18n::IvraTextStyle &style, double maxWidth)
        : m_lineHeight(style.fontSize * style.height.value_or(1.2))
    {
        const double advance = style.fontSize / 2;
        const qsizetype perLine = std::max<qsizetype>(1, qsizetype(std::floor(maxWidth / advance)));
        double natural = 0;
        for (const QString &segment : text.split(QLatin1Char('\n'))) {
            natural = std::max(natural, double(segment.size()) * advance);
            m_lines += std::max<qsizetype>(1, (segment.size() + perLine - 1) / perLine);
        }
        m_width = std::min(natural, maxWidth);
    }

    double width() const override { return m_width; }
    double height() const override { return m_lineHeight * double(m_lines); }
    std::vector<double> lineBottoms() const override
    {
        std::vector<double> bottoms;
        for (qsizetype i = 1; i <= m_lines; ++i)
            bottoms.push_back(m_lineHeight * double(i));
        return bottoms;
    }
    void paint(QPainter &painter, QPointF topLeft) const override
    {
        painter.fillRect(QRectF(topLeft, QSizeF(m_width, height())), Qt::black);
    }

private:
    double m_lineHeight;
    double m_width = 0;
    qsizetype m_lines = 0;
};

// Lays text out as FakeText and keeps every text it was asked to lay out.
class FakeTextMeasurer final : public PdfTextMeasurer {
public:
    std::unique_ptr<PdfText> layout(
        const QString &text, const i18n::IvraTextStyle &style, double maxWidth, PdfAlign align) const override
    {
        Q_UNUSED(align);
        m_texts << text;
        return std::make_unique<FakeText>(text, style, maxWidth);
    }
    [[nodiscard]] const QStringList &texts() const { return m_texts; }

private:
    mutable QStringList m_texts;
};

} // namespace ivra::pdf::test
