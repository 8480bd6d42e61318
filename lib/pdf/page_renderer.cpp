#include "page_renderer.h"

#include "page_frame.h"
#include "pdf_style.h"
#include "pdf_writer.h"
#include "text_measurer.h"

#include <ui_kit/kit/asset_path.h>
#include <ui_kit/kit/emblem.h>

#include <QPainter>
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

QImage renderPage(const PagePainter &content, int index, int count, const QImage &logo, const PdfTextMeasurer &measurer)
{
    QImage page(PdfPage::kWidth, PdfPage::kHeight, QImage::Format_ARGB32_Premultiplied);
    if (page.isNull())
        return page;
    QPainter painter(&page);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    paintFrame(painter, logo, index + 1, count, measurer);
    painter.save();
    painter.translate(PdfPage::kContentLeft, PdfPage::kContentTop);
    painter.setClipRect(PdfPage::kContentClip, Qt::IntersectClip);
    content(painter, index);
    painter.restore();
    return page;
}

QCoro::Task<Result<QByteArray>> renderPdf(QString title, int count, PagePainter content)
{
    const Result<QImage> logo = pdfLogo();
    if (!logo)
        co_return logo.error();
    const PdfTextMeasurer &measurer = PdfTextMeasurer::standard();

    std::vector<PdfPageImage> pages;
    pages.reserve(size_t(count));
    std::deque<QFuture<PdfPageImage>> compressing;
    for (int i = 0; i < count; ++i) {
        QImage page = renderPage(content, i, count, *logo, measurer);
        if (page.isNull())
            co_return renderError(QStringLiteral("Page %1 could not be drawn").arg(i + 1));
        compressing.push_back(QtConcurrent::run(deflatePage, std::move(page)));
        while (compressing.size() > kPagesInFlight || (i + 1 == count && !compressing.empty())) {
            QFuture<PdfPageImage> oldest = std::move(compressing.front());
            compressing.pop_front();
            PdfPageImage done = co_await oldest;
            if (done.deflated.isEmpty())
                co_return renderError(QStringLiteral("Page %1 could not be compressed").arg(pages.size() + 1));
            pages.push_back(std::move(done));
        }
    }
    // Named: GCC 12 destroys temporaries of a co_await expression twice.
    QFuture<QByteArray> file = QtConcurrent::run(encodePdf, title, std::move(pages));
    QByteArray bytes = co_await file;
    co_return bytes;
}

} // namespace ivra::pdf
