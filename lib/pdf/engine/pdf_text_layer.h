#pragma once

#include "page_text.h"

#include <QByteArray>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace ivra::pdf {

// A zlib stream of data, as /FlateDecode reads it.
[[nodiscard]] QByteArray zlibStream(const QByteArray &data);

// The file's invisible text layer: each page's clusters as text in render mode 3 (neither
// filled nor stroked) over the page image, and at the end the fonts they named. Each font is a
// Type 0 font with two-byte codes of its own: a code per distinct glyph, text and width, so a glyph
// that stands for different characters (or a cluster of a font the file does not embed) still
// copies as what it stands for; a map takes each code to its glyph.
class PdfTextLayer {
public:
    // Font objects are numbered from firstObject on.
    explicit PdfTextLayer(int firstObject);

    struct PageOps {
        QByteArray content; // operators to append to the page's content stream; empty for no text
        QByteArray fonts; // the page's font resources ("/F0 12 0 R ..."); empty for no text
    };
    [[nodiscard]] PageOps page(const PageText &text);

    // The fonts' objects, numbered in order from firstObject, each the text between "N 0 obj" and
    // "endobj". Only after the last page.
    [[nodiscard]] std::vector<QByteArray> objects() const;

private:
    struct Font {
        std::shared_ptr<const PdfFontProgram> program;
        int firstObject = 0;
        std::map<std::tuple<quint32, QString, int>, quint16> codes;
        std::vector<quint16> glyphs; // by code - 1
        std::vector<int> widths;
        std::vector<QString> texts;
    };
    Font &fontOf(const std::shared_ptr<const PdfFontProgram> &program, int &index);
    // The code of a glyph standing for text in font, allocated on first use; 0 when the font has
    // no codes left.
    static quint16 codeOf(Font &font, quint32 glyph, const QString &text, int width);
    static std::vector<QByteArray> fontObjects(const Font &font);

    int m_firstObject;
    std::vector<Font> m_fonts;
};

} // namespace ivra::pdf
