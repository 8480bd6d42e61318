// The lecture export's cost per page beside its floor, zlib alone on the same page bitmaps,
// and its peak memory at 10, 40 and 160 pages of transcript:
//   pdf_export_bench [runs]
// Each size is exported `runs` times (default 3) and the median times printed. The export is the
// whole of shareLecturePdf up to the saved file; the floor deflates each page's RGB bytes
// (made beforehand, untimed) at the writer's settings on one thread. Peak memory is the
// resident set's high-water mark during the first export, above what was resident before it
// (the file goes to disk as it is written; its size per page is shown for scale).
#include <pdf/api/share_pdf.h>
#include <pdf/engine/pagination.h>
#include <pdf/engine/text_measurer.h>
#include <pdf/page_renderer.h>

#include <ui/device/fake_device.h>

#include <media/fake_media.h>

#include <core/peak_memory.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cstdio>

namespace {

using namespace ivra;
using namespace ivra::pdf;

QString transcript(int paragraphs)
{
    QStringList body;
    for (int i = 0; i < paragraphs; ++i)
        body << QStringLiteral("So today we continue with part %1. The cell membrane is selectively permeable, which "
                               "means some molecules pass freely while others need a channel or a pump. Remember the "
                               "sodium potassium pump from last week? It moves three sodium ions out for every two "
                               "potassium ions in, and that costs energy in the form of ATP.")
                    .arg(i + 1);
    return body.join(QLatin1Char('\n'));
}

const QString kKind = QStringLiteral("LECTURE TRANSCRIPT");
const QString kFooter = QStringLiteral("Transcribed and summarized with IvraAI");

// The export's blocks, as shareLecturePdf builds them, for the floor's bitmaps.
int pageCount(const QString &body)
{
    return int(paginate(lectureTextBlocks(body, true), PdfTextMeasurer::standard()).size());
}

// The fewest paragraphs that fill the given number of pages.
int paragraphsFor(int pages)
{
    int low = 1;
    int high = pages * 20;
    while (low < high) {
        const int mid = (low + high) / 2;
        if (pageCount(transcript(mid)) < pages)
            low = mid + 1;
        else
            high = mid;
    }
    return low;
}

// Starts a new high-water mark of the resident set at its current size (Linux).
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

double deflateMs(const QByteArray &rgb)
{
    z_stream stream {};
    deflateInit2(&stream, 6, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    QByteArray out(qsizetype(deflateBound(&stream, uLong(rgb.size()))), Qt::Uninitialized);
    QElapsedTimer timer;
    timer.start();
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(rgb.constData()));
    stream.avail_in = uInt(rgb.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    deflateEnd(&stream);
    return ms;
}

// zlib alone on the RGB bytes of every page of the document, in ms.
double floorMs(const QString &body)
{
    const DocBlocks blocks = lectureTextBlocks(body, true);
    const std::vector<PageBlocks> pages = paginate(blocks, PdfTextMeasurer::standard());
    const QImage logo = pdfLogo().value();
    const PagePainter painter = [&](QPainter &canvas, int index) { paintPage(canvas, pages[size_t(index)]); };
    double total = 0;
    for (int i = 0; i < int(pages.size()); ++i) {
        const QImage rgb = renderPage(painter, i, int(pages.size()), logo, PdfTextMeasurer::standard())
                               .convertToFormat(QImage::Format_RGB888);
        QByteArray bytes;
        for (int y = 0; y < rgb.height(); ++y)
            bytes.append(reinterpret_cast<const char *>(rgb.constScanLine(y)), rgb.width() * 3);
        total += deflateMs(bytes);
    }
    return total;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// One size in this process: its figures as one line of the table.
int measure(int target, int runs)
{
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia media;
    QTemporaryDir dir;
    const int paragraphs = paragraphsFor(target);
    const QString body = transcript(paragraphs);
    const int pages = pageCount(body);
    std::vector<double> exportMs;
    std::vector<double> floors;
    double peakMb = 0;
    for (int run = 0; run < runs; ++run) {
        media->fakeFilePicker().enqueueSave(std::optional<QString>(dir.filePath(QStringLiteral("bench.pdf"))));
        resetPeak();
        const qint64 before = peakResidentBytes();
        QElapsedTimer timer;
        timer.start();
        const Result<void> done = QCoro::waitFor(shareLecturePdf(nullptr, sharingFrom(*media, *device), kKind,
            QString(), kFooter, body, QStringLiteral("Membranes and pumps"), true));
        exportMs.push_back(double(timer.nsecsElapsed()) / 1e6);
        // Only the first export starts from a heap that has not held one before.
        if (run == 0)
            peakMb = double(peakResidentBytes() - before) / (1024 * 1024);
        if (!done) {
            std::fprintf(stderr, "export failed: %s\n", qPrintable(done.error().toString()));
            return 1;
        }
        floors.push_back(floorMs(body));
    }
    const double perPage = median(exportMs) / pages;
    const double floorPerPage = median(floors) / pages;
    const double fileMb = double(QFileInfo(dir.filePath(QStringLiteral("bench.pdf"))).size()) / (1024 * 1024);
    std::printf("%6d %7d %12.2f %12.2f %7.2f %10.1f %10.1f\n", pages, paragraphs, perPage, floorPerPage,
        perPage / floorPerPage, peakMb, fileMb * 1024 / pages);
    return 0;
}

} // namespace

// Each size runs in a process of its own, so that its peak is not hidden in memory an earlier
// size left to the allocator.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() > 2 && args.at(1) == QStringLiteral("--pages"))
        return measure(args.at(2).toInt(), args.size() > 3 ? std::max(1, args.at(3).toInt()) : 3);
    const QString runs = args.size() > 1 ? args.at(1) : QStringLiteral("3");
    std::printf("%6s %7s %12s %12s %7s %10s %10s\n", "pages", "paras", "export ms/p", "floor ms/p", "ratio", "peak MB",
        "file KB/p");
    std::fflush(stdout);
    for (const int target : { 10, 40, 160 }) {
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedChannels);
        child.start(app.applicationFilePath(), { QStringLiteral("--pages"), QString::number(target), runs });
        if (!child.waitForFinished(-1) || child.exitCode() != 0)
            return 1;
    }
    return 0;
}
