#pragma once

#include "page_text.h"

#include <memory>

class QRawFont;

namespace ivra::pdf {

// The embeddable program of a font text was shaped with: a TrueType face of the pages' own
// typeface, rebuilt from its tables and kept for the process. Null for any other font (a system
// fallback for Hindi, Chinese or emoji), whose clusters the text layer carries in the pages'
// typeface instead.
[[nodiscard]] std::shared_ptr<const PdfFontProgram> embeddableFont(const QRawFont &font);

} // namespace ivra::pdf
