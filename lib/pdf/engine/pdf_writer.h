#pragma once

#include "page_text.h"
#include "pdf_text_layer.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QString>

#include <vector>

namespace ivra::pdf {

// One page as the file stores it: the bitmap's size and its RGB bytes, zlib-compressed, and
// the text painted on it.
struct PdfPageImage {
    int width = 0;
    int height = 0;
    QByteArray deflated;
    PageText text;
};

// Reduces a page bitmap to RGB (alpha dropped, not composited: pages are opaque) and
// compresses it as a zlib stream at level 6, window 15, memory level 8, row band by row band,
// so that no RGB copy of the whole page is made. Runs on any thread. The stream is empty when
// zlib could not start (out of memory); a zlib stream never is.
[[nodiscard]] PdfPageImage deflatePage(const QImage &page);

// The title as the information dictionary holds it: the code points below 128 other than
// "(", ")" and "\"; "IvraAI" when nothing is left.
[[nodiscard]] QString pdfInfoTitle(const QString &title);

// Writes a PDF 1.4 file of one full-page image per page, each page A4, with the page's text as
// an invisible layer over it, a page at a time into a
// device: the file grows as pages come in, so no page is held until the end and the file need
// not be held in memory at all. Offsets of every object are kept for the cross-reference table.
// Not thread-safe; one thread at a time may use it.
class PdfWriter {
public:
    // Writes the header, the catalog, the page tree for pageCount pages (at least one) and the
    // document information.
    PdfWriter(QIODevice &out, const QString &title, int pageCount);

    // Page object, content stream and image of the next page; the fonts its text needs are
    // written at the end.
    void addPage(const PdfPageImage &page);
    // The text layer's fonts, the cross-reference table and trailer. Every page must have been
    // added.
    void finish();
    // Whether every write so far reached the device.
    [[nodiscard]] bool ok() const { return m_ok; }

private:
    void write(const QByteArray &bytes);
    void writeStr(const QString &text) { write(text.toLatin1()); }
    // Starts a numbered object at the current position.
    void beginObject(int number);
    void object(int number, const QByteArray &body);

    QIODevice &m_out;
    qint64 m_pos = 0;
    std::vector<qint64> m_offsets;
    int m_pageCount;
    int m_pagesWritten = 0;
    PdfTextLayer m_text;
    bool m_ok = true;
};

// The whole file in memory: a pure function of the title and the compressed pages.
[[nodiscard]] QByteArray encodePdf(const QString &title, const std::vector<PdfPageImage> &pages);

} // namespace ivra::pdf
