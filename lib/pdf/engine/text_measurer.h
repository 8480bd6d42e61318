#pragma once

#include <i18n/text_style.h>

#include <QPointF>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QPainter;

namespace ivra::pdf {

// Text laid out for a page, as the blocks keep it between measuring and painting.
class PdfText {
public:
    virtual ~PdfText() = default;
    // The smaller of the text's natural one-line width and the maximum width.
    [[nodiscard]] virtual double width() const = 0;
    [[nodiscard]] virtual double height() const = 0;
    // The bottom of every line, from the text's top, in order; the last is height().
    [[nodiscard]] virtual std::vector<double> lineBottoms() const = 0;
    virtual void paint(QPainter &painter, QPointF topLeft) const = 0;
};

enum class PdfAlign { Start, Center };

// Lays text out: one style, right to left when the text is Arabic, wrapped at maxWidth,
// lines aligned to the start of their direction unless centred. Tests put in a measurer
// of their own, so that layout and pagination run without fonts.
class PdfTextMeasurer {
public:
    virtual ~PdfTextMeasurer() = default;
    [[nodiscard]] virtual std::unique_ptr<PdfText> layout(
        const QString &text, const i18n::IvraTextStyle &style, double maxWidth, PdfAlign align) const = 0;

    // Qt's text layout in the bundled fonts (registered on first use).
    [[nodiscard]] static const PdfTextMeasurer &standard();
};

} // namespace ivra::pdf
