#pragma once

#include "pdf_board.h"
#include "pdf_sharing.h"
#include <pdf/engine/api/doc_blocks.h>

#include <core/error.h>
#include <i18n/text_style.h>

#include <QColor>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>

class QWidget;

namespace ivra::pdf {

struct PdfFontOptions {
    double height = 1.45; // line height, a multiple of the size
    int weight = 500;
};

// Exports paged PDF documents and hands each file to the student (on the desktop: saved where
// they choose, then opened). Failures come back as values; the student has seen nothing of
// them, so each caller logs its own line. Static only.
class IvraPdf {
public:
    IvraPdf() = delete;

    // The PDF pages' text style: Tajawal for every script.
    [[nodiscard]] static i18n::IvraTextStyle font(double size, const QColor &color, PdfFontOptions options = {});
    // True when text has a letter of the Arabic block (U+0600 to U+06FF).
    [[nodiscard]] static bool isArabic(const QString &text);

    // Lays blocks (in reading order) out on A4 pages, renders them and shares the file named
    // after title through sharing. No blocks gives one empty framed page. context may be null.
    static QCoro::Task<Result<void>> shareDocument(
        QWidget *context, PdfSharing sharing, DocBlocks blocks, QString title);
    // Pages a whiteboard board at the content width, cutting between its items where it can.
    // A board whose width is not above 0, or whose size is not finite, is refused.
    static QCoro::Task<Result<void>> shareBoard(
        QWidget *context, PdfSharing sharing, std::shared_ptr<const PdfBoard> board, QString title);
};

} // namespace ivra::pdf
