#pragma once

#include "text_measurer.h"

namespace ivra::pdf {

// Lays text out with QTextLayout: Arabic shaped and right to left, words wrapped (a word
// longer than the line is broken anywhere), each line as tall as size × line height with the
// font's ascent and descent scaled into it.
class QtTextMeasurer final : public PdfTextMeasurer {
public:
    [[nodiscard]] std::unique_ptr<PdfText> layout(
        const QString &text, const i18n::IvraTextStyle &style, double maxWidth, PdfAlign align) const override;
};

} // namespace ivra::pdf
