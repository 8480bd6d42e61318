/*
 * Gets page pictures back out of a PDF's bytes and measures how far one picture strays from
 * another. pdfPageImages inflates image streams through zlib, zlibCompress makes reference streams
 * with the same library, runTool hands work to an external program, and unexplainedPixels compares
 * two images. The functions share no mutable state, so their order does not matter.
 */
#include "pdf_reader.h"

#include <QProcess>
#include <QRegularExpression>

#include <zlib.h>

#include <algorithm>

namespace ivra::pdf::test {

QList<QImage> pdfPageImages(const QByteArray &pdf)
{
    // The keys must stand in this order with single spaces between them; an image object written
    // otherwise is passed over without an error.
    static const QRegularExpression head(QStringLiteral(
        "/Width (\\d+) /Height (\\d+) /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode /Length (\\d+) "
        ">>\\nstream\\n"));
    // Latin-1 turns each byte into one QChar, so an offset in the match is also a byte offset in
    // pdf.
    const QString latin = QString::fromLatin1(pdf);
    QList<QImage> pages;
    for (auto it = head.globalMatch(latin); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        const int width = m.captured(1).toInt();
        const int height = m.captured(2).toInt();
        const QByteArray stream = pdf.mid(m.capturedEnd(), m.captured(3).toLongLong());
        QImage image(width, height, QImage::Format_RGB888);
        uLongf size = uLongf(width) * uLongf(height) * 3;
        QByteArray raw(qsizetype(size), Qt::Uninitialized);
        // A stream that inflates to more than size fails in uncompress, and one that comes out
        // short is caught by the comparison with raw.size().
        if (uncompress(reinterpret_cast<Bytef *>(raw.data()), &size, reinterpret_cast<const Bytef *>(stream.data()),
                uLong(stream.size()))
                != Z_OK
            || size != uLongf(raw.size()))
            return {};
        // QImage pads scan lines to four bytes: at width 3 a row holds 9 bytes but takes 12, so
        // rows are copied one at a time.
        for (int y = 0; y < height; ++y)
            std::memcpy(image.scanLine(y), raw.constData() + qsizetype(y) * width * 3, size_t(width) * 3);
        pages << image;
    }
    return pages;
}

QByteArray zlibCompress(const QByteArray &data)
{
    uLongf size = compressBound(uLong(data.size()));
    QByteArray out(qsizetype(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(data.constData()),
        uLong(data.size()), 6);
    out.resize(qsizetype(size));
    return out;
}

int runTool(const QString &program, const QStringList &arguments, QString *output)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    // A program still running after 60 seconds gives -1 too, with output left untouched.
    if (!process.waitForStarted() || !process.waitForFinished(60'000))
        return -1;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

qsizetype unexplainedPixels(const QImage &drawn, const QImage &expected, int tolerance)
{
    if (drawn.size() != expected.size())
        return qsizetype(std::max(drawn.width() * drawn.height(), expected.width() * expected.height()));
    const QImage a = drawn.convertToFormat(QImage::Format_RGB888);
    const QImage b = expected.convertToFormat(QImage::Format_RGB888);
    const int width = a.width();
    qsizetype unexplained = 0;
    for (int y = 0; y < a.height(); ++y) {
        const uchar *seen = a.constScanLine(y);
        const uchar *rows[3] = { b.constScanLine(std::max(0, y - 1)), b.constScanLine(y),
            b.constScanLine(std::min(b.height() - 1, y + 1)) };
        for (int x = 0; x < width; ++x) {
            for (int k = 0; k < 3; ++k) {
                // low and high span one channel over the neighbourhood: with neighbours from 10 to
                // 200 and tolerance 5, values from 5 to 205 pass.
                int low = 255;
                int high = 0;
                for (const uchar *row : rows) {
                    for (int nx = std::max(0, x - 1); nx <= std::min(width - 1, x + 1); ++nx) {
                        low = std::min<int>(low, row[nx * 3 + k]);
                        high = std::max<int>(high, row[nx * 3 + k]);
                    }
                }
                const int value = seen[x * 3 + k];
                if (value < low - tolerance || value > high + tolerance) {
                    ++unexplained;
                    break;
                }
            }
        }
    }
    return unexplained;
}

} // namespace ivra::pdf::test
