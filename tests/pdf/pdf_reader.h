#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace ivra::pdf::test {

// Reads back the page images of a PDF this app wrote: each image object's stream inflated
// into an RGB bitmap. An empty list when a stream does not inflate to width × height × 3.
[[nodiscard]] QList<QImage> pdfPageImages(const QByteArray &pdf);

// The bytes zlib's one-shot compress2() makes of data at level 6 (window 15, memory level 8).
[[nodiscard]] QByteArray zlibCompress(const QByteArray &data);

// Runs a program of poppler-utils or qpdf; its exit code, or -1 when it could not start.
int runTool(const QString &program, const QStringList &arguments, QString *output = nullptr);

// The number of pixels of drawn that no resampling of expected explains: neither a pixel of
// expected's 3 × 3 neighbourhood nor a blend of them comes within tolerance of it. A renderer
// may place an image a fraction of a pixel off, blending neighbours along edges.
[[nodiscard]] qsizetype unexplainedPixels(const QImage &drawn, const QImage &expected, int tolerance);

} // namespace ivra::pdf::test
