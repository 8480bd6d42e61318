/*
 * Maps prepared quiz content onto PDF blocks in page order. Card numbers, option letters and right
 * marks come ready in the content and are only copied here.
 */
#include "quiz_pdf_blocks.h"
#include "study_style.h"

#include <pdf/api/ivra_pdf.h>
#include <ui_kit/kit/colors.h>

namespace ivra::study {

namespace {

constexpr QColor kTitleColor = kit::kNavy;
constexpr QColor kCountColor = kit::kIndigo;

} // namespace

pdf::DocBlocks quizPdfBlocks(const QuizPdfContent &content)
{
    using pdf::IvraPdf;
    pdf::DocBlocks blocks;
    blocks.push_back(std::make_unique<pdf::TextDoc>(
        content.title, IvraPdf::font(46, kTitleColor, { .weight = 800 }), pdf::TextDocOptions { true, 6 }));
    // An empty subject adds no block, so the count line then follows the title directly.
    if (!content.subject.isEmpty())
        blocks.push_back(std::make_unique<pdf::TextDoc>(
            content.subject, IvraPdf::font(28, kPdfSubject), pdf::TextDocOptions { true, 10 }));
    blocks.push_back(std::make_unique<pdf::TextDoc>(
        content.countLine, IvraPdf::font(24, kCountColor, { .weight = 600 }), pdf::TextDocOptions { true, 34 }));
    for (const QuizPdfCard &card : content.cards) {
        // Filled completely before it is moved into its card, and made afresh for each question so
        // that no rows carry over.
        pdf::CardDocContent rows;
        for (const QuizPdfRow &row : card.rows)
            rows.rows.append({ row.letter, row.text, row.right });
        rows.note = card.note;
        blocks.push_back(std::make_unique<pdf::CardDoc>(card.number, card.question, std::move(rows)));
    }
    return blocks;
}

} // namespace ivra::study
