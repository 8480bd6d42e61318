#pragma once

#include <study_sets/quiz_pdf.h>

#include <pdf/engine/api/doc_blocks.h>

namespace ivra::study {

// The quiz PDF's blocks: the centred title, the subject (when there is one), the count line and
// one card per question with its visible options lettered, the right ones marked.
[[nodiscard]] pdf::DocBlocks quizPdfBlocks(const QuizPdfContent &content);

} // namespace ivra::study
