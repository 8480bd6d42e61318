#include "api/ivra_pdf.h"

#include "engine/board_pages.h"
#include "engine/pagination.h"
#include "engine/text_measurer.h"
#include "page_renderer.h"
#include "pdf_share.h"

#include <core/temp_folder.h>

#include <algorithm>

namespace ivra::pdf {

namespace {

const QString kFamily = QStringLiteral("Tajawal");

// Renders the pages into the program's own temporary folder under the file's name, which the
// student sees when sharing, and hands the file on, which removes it.
QCoro::Task<Result<void>> renderAndShare(PdfSharing sharing, QString title, int pageCount, PagePainter content)
{
    const Result<QString> temp = ownTempFolder();
    if (!temp)
        co_return Error { QStringLiteral("pdf-failed"), temp.error().message, {} };
    std::optional<QString> inTemp = fileInFolder(*temp, safeName(title));
    if (!inTemp)
        co_return Error { QStringLiteral("pdf-failed"), QStringLiteral("The file name leads out of its folder"), {} };
    QString path = std::move(*inTemp);
    const Result<void> rendered = co_await renderPdf(path, title, pageCount, std::move(content));
    if (!rendered)
        co_return rendered.error();
    co_return co_await sharePdf(sharing, std::move(path), std::move(title));
}

} // namespace

i18n::IvraTextStyle IvraPdf::font(double size, const QColor &color, PdfFontOptions options)
{
    i18n::IvraTextStyle style;
    style.font.setFamily(kFamily);
    style.font.setPixelSize(qMax(1, qRound(size)));
    style.font.setWeight(QFont::Weight(options.weight));
    // Unhinted outlines lay out the same at every size, as the page's layout math assumes.
    style.font.setHintingPreference(QFont::PreferNoHinting);
    style.fontSize = size;
    style.height = options.height;
    style.color = color;
    return style;
}

bool IvraPdf::isArabic(const QString &text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; });
}

// context would anchor a share sheet's popover; the desktop's save dialog needs no anchor.
QCoro::Task<Result<void>> IvraPdf::shareDocument(QWidget *context, PdfSharing sharing, DocBlocks blocks, QString title)
{
    Q_UNUSED(context);
    auto pages = std::make_shared<std::vector<PageBlocks>>(paginate(blocks, PdfTextMeasurer::standard()));
    // The painter keeps the blocks, which the pages point into, for as long as it paints.
    auto owned = std::make_shared<DocBlocks>(std::move(blocks));
    PagePainter painter = [pages, owned](QPainter &canvas, int index) { paintPage(canvas, (*pages)[size_t(index)]); };
    co_return co_await renderAndShare(sharing, std::move(title), int(pages->size()), std::move(painter));
}

QCoro::Task<Result<void>> IvraPdf::shareBoard(
    QWidget *context, PdfSharing sharing, std::shared_ptr<const PdfBoard> board, QString title)
{
    Q_UNUSED(context);
    if (!board)
        co_return Error { QStringLiteral("invalid-argument"), QStringLiteral("No board to print"), {} };
    Result<std::vector<double>> cuts = boardCuts(board->itemRects(), board->contentHeight(), board->boardWidth());
    if (!cuts)
        co_return cuts.error();
    const int pageCount = int(cuts->size()) - 1;
    PagePainter painter = boardPagePainter(std::move(board), std::move(cuts).value());
    co_return co_await renderAndShare(sharing, std::move(title), pageCount, std::move(painter));
}

} // namespace ivra::pdf
