/*
 * Splits a tall board into page-high bands and paints one band per page. The cuts are worked out
 * first, in board units, and the painter then takes neighbouring cuts as a page's top and bottom,
 * so n pages need n + 1 cuts.
 */
#include "board_pages.h"

#include "pdf_style.h"
#include <pdf/api/pdf_board.h>

#include <QPainter>

#include <cmath>
#include <limits>

namespace ivra::pdf {

namespace {

constexpr int kMaxCutMoves = 50;
constexpr double kItemMargin = 8; // the cut's distance above a moved-over item
constexpr double kStraddle = 1; // how far an item must reach across a cut to count
constexpr double kLeastPage = 0.35; // of a page, kept above a moved cut

} // namespace

Result<std::vector<double>> boardCuts(const QList<QRectF> &items, double contentHeight, double boardWidth)
{
    // Written as a negation so that NaN is refused too.
    if (!(boardWidth > 0) || !std::isfinite(boardWidth) || !std::isfinite(contentHeight))
        return Error { QStringLiteral("invalid-argument"),
            QStringLiteral("The board has no size to print (width %1, height %2)").arg(boardWidth).arg(contentHeight),
            {} };
    const double scale = PdfPage::kContentWidth / boardWidth;
    const double pageHeight = PdfPage::kContentHeight / scale;
    std::vector<double> cuts { 0 };
    double start = 0;
    while (contentHeight > start + pageHeight) {
        double cut = start + pageHeight;
        const double floor = start + kLeastPage * pageHeight;
        // Moving a cut above one item may land it in another, so the search repeats. With pages
        // 1000 high, an item from 900 to 1100 moves the first cut to 892.
        for (int move = 0; move < kMaxCutMoves; ++move) {
            double top = std::numeric_limits<double>::infinity();
            for (const QRectF &item : items) {
                if (item.top() < cut - kStraddle && item.bottom() > cut + kStraddle)
                    top = std::min(top, item.top());
            }
            if (std::isinf(top))
                break;
            const double candidate = top - kItemMargin;
            // A cut stays above this floor, so each page advances; an item from 300 to 1100 would
            // need 292, below 350, and is cut through at 1000.
            if (candidate <= floor)
                break;
            cut = candidate;
        }
        cuts.push_back(cut);
        start = cut;
    }
    cuts.push_back(contentHeight);
    return cuts;
}

PagePainter boardPagePainter(std::shared_ptr<const PdfBoard> board, std::vector<double> cuts)
{
    const double scale = PdfPage::kContentWidth / board->boardWidth();
    return [board = std::move(board), cuts = std::move(cuts), scale](QPainter &painter, int page) {
        const double top = cuts[size_t(page)];
        const double band = cuts[size_t(page) + 1] - top;
        painter.save();
        // Clipped before scaling, hence the band's height in page units.
        painter.setClipRect(QRectF(0, 0, PdfPage::kContentWidth, band * scale), Qt::IntersectClip);
        painter.scale(scale, scale);
        painter.translate(0, -top);
        board->paintAllInk(painter);
        painter.restore();
    };
}

} // namespace ivra::pdf
