#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <vector>

namespace ivra::pdf {

// One page as the file stores it: the bitmap's size and its RGB bytes, zlib-compressed.
struct PdfPageImage {
    int width = 0;
    int height = 0;
    QByteArray deflated;
};

// Reduces a page bitmap to RGB (alpha dropped, not composited: pages are opaque) and
// compresses it as a zlib stream at level 6, window 15, memory level 8, row band by row band,
// so that no RGB copy of the whole page is made. Runs on any thread. The stream is empty when
// zlib could not start (out of memory); a zlib stream never is.
[[nodiscard]] PdfPageImage deflatePage(const QImage &page);

// The title as the information dictionary holds it: the code points below 128 other than
// "(", ")" and "\"; "IvraAI" when nothing is left.
[[nodiscard]] QString pdfInfoTitle(const QString &title);

// A PDF 1.4 file of one full-page image per page, each page A4; pages must not be empty.
// A pure function, run on a worker thread.
[[nodiscard]] QByteArray encodePdf(const QString &title, const std::vector<PdfPageImage> &pages);

} // namespace ivra::pdf
