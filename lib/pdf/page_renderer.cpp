#include "page_renderer.h"

#include "engine/page_frame.h"
#include "engine/page_text_recorder.h"
#include "engine/pdf_style.h"
#include "engine/pdf_writer.h"
#include "engine/text_measurer.h"

#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/emblem.h>

#include <core/own_file.h>

#include <QFile>
#include <QPainter>
#include <QScopeGuard>
#include <QtConcurrent/QtConcurrentRun>

#include <qcoro/qcorofuture.h>

#include <deque>

namespace ivra::pdf {

namespace {

// Pages compressing while the next one is painted: enough to keep the painting thread busy,
// few enough that memory stays at a handful of page bitmaps.
constexpr size_t kPagesInFlight = 2;

Error renderError(const QString &message)
{
    return Error { QStringLiteral("pdf-failed"), message, {} };
}

} // namespace

Result<QImage> pdfLogo()
{
    static QImage cache;
    if (cache.isNull()) {
        const QString path = kit::ivraAssetPath(kit::kIvraLogoAsset);
        QImage logo(path);
        if (logo.isNull())
            return renderError(QStringLiteral("The logo could not be loaded: ") + kit::kIvraLogoAsset);
        cache = std::move(logo);
    }
    return cache;
}

QImage renderPage(const PagePainter &content, int index, int count, const QImage &logo, const PdfTextMeasurer &measurer,
    PageText *text)
{
    QImage page(PdfPage::kWidth, PdfPage::kHeight, QImage::Format_ARGB32_Premultiplied);
    if (page.isNull())
        return page;
    std::optional<PageTextRecorder> recorder;
    if (text)
        recorder.emplace(&page);
    QPainter painter(&page);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintFrame(painter, logo, index + 1, count, measurer);
    painter.save();
    painter.translate(PdfPage::kContentLeft, PdfPage::kContentTop);
    painter.setClipRect(PdfPage::kContentClip, Qt::IntersectClip);
    content(painter, index);
    painter.restore();
    if (recorder)
        *text = recorder->take();
    return page;
}

QCoro::Task<Result<void>> renderPdf(QString path, QString title, int count, PagePainter content)
{
    const Result<QImage> logo = pdfLogo();
    if (!logo)
        co_return logo.error();
    const PdfTextMeasurer &measurer = PdfTextMeasurer::standard();
    // A new owner-only file, never one planted at the path nor what a link there names.
    QFile file;
    if (const Result<void> created = createOwnFile(file, path); !created)
        co_return renderError(QStringLiteral("Could not write ") + created.error().message);
    // A failed export leaves no half a file.
    auto removeUnlessDone = qScopeGuard([&file] { file.remove(); });
    PdfWriter writer(file, title, count);

    // Pages go into the file on workers in page order, one append after the other. Every exit
    // waits for the one running, since it writes through the file and writer above.
    std::deque<QFuture<PdfPageImage>> compressing;
    QFuture<void> appending;
    auto append = [&writer](PdfPageImage image) { writer.addPage(image); };
    int appended = 0;
    std::optional<Error> failure;
    for (int i = 0; i < count && !failure; ++i) {
        PageText text;
        QImage page = renderPage(content, i, count, *logo, measurer, &text);
        if (page.isNull()) {
            failure = renderError(QStringLiteral("Page %1 could not be drawn").arg(i + 1));
            break;
        }
        compressing.push_back(QtConcurrent::run(
            [](const QImage &bitmap, PageText painted) {
                PdfPageImage image = deflatePage(bitmap);
                image.text = std::move(painted);
                return image;
            },
            std::move(page), std::move(text)));
        while (!failure && (compressing.size() > kPagesInFlight || (i + 1 == count && !compressing.empty()))) {
            QFuture<PdfPageImage> oldest = std::move(compressing.front());
            compressing.pop_front();
            PdfPageImage image = co_await oldest;
            if (image.deflated.isEmpty()) {
                failure = renderError(QStringLiteral("Page %1 could not be compressed").arg(appended + 1));
                break;
            }
            co_await appending;
            appending = QtConcurrent::run(append, std::move(image));
            ++appended;
        }
    }
    co_await appending;
    if (failure)
        co_return *failure;
    QFuture<void> finishing = QtConcurrent::run([&writer] { writer.finish(); });
    co_await finishing;
    if (!writer.ok() || !file.flush())
        co_return renderError(QStringLiteral("Could not write %1: %2").arg(path, file.errorString()));
    file.close();
    removeUnlessDone.dismiss();
    co_return Result<void>();
}

} // namespace ivra::pdf
