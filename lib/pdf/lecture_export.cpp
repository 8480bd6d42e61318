/*
 * Builds a lecture's printable document as a list of blocks in reading order, from chip and title
 * down to the footer, and moves that list into shareDocument, which paginates, renders and shares
 * it.
 */
#include "api/ivra_pdf.h"
#include "api/share_pdf.h"
#include "engine/pdf_style.h"

namespace ivra::pdf {

QCoro::Task<Result<void>> shareLecturePdf(QWidget *context, PdfSharing sharing, QString kind, QString subtitle,
    QString footer, QString body, QString title, bool transcript)
{
    DocBlocks blocks;
    blocks.push_back(std::make_unique<ChipDoc>(kind, 22));
    blocks.push_back(std::make_unique<TextDoc>(
        title, IvraPdf::font(46, PdfColors::kTitle, { .height = 1.3, .weight = 800 }), TextDocOptions { true, 10 }));
    // An empty subtitle adds no block, so the rule then follows the title directly.
    if (!subtitle.isEmpty())
        blocks.push_back(std::make_unique<TextDoc>(
            subtitle, IvraPdf::font(23, PdfColors::kSecondary, { .weight = 600 }), TextDocOptions { true, 26 }));
    blocks.push_back(std::make_unique<RuleDoc>(40));
    for (auto &block : lectureTextBlocks(body, transcript))
        blocks.push_back(std::move(block));
    blocks.back()->gap = 44; // before the footer; the rule at least is there
    blocks.push_back(std::make_unique<TextDoc>(
        footer, IvraPdf::font(20, PdfColors::kSecondary, { .weight = 600 }), TextDocOptions { true, 0 }));
    // title is moved only now, after its heading block was built from it; moved earlier, it could
    // print blank.
    co_return co_await IvraPdf::shareDocument(context, sharing, std::move(blocks), std::move(title));
}

} // namespace ivra::pdf
