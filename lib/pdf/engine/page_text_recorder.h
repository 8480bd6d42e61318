#pragma once

#include "page_text.h"

#include <QPointF>
#include <QRawFont>
#include <QRectF>

#include <optional>

class QPaintDevice;
class QPainter;
class QTextLayout;

namespace ivra::pdf {

// Collects the text painted on one page bitmap, glyph by glyph as the layout shaped it, for the
// file's text layer. Blocks paint through a QPainter alone, so text that paints itself asks for
// the recorder of its painter's device; one page per thread is recorded at a time.
class PageTextRecorder {
public:
    explicit PageTextRecorder(const QPaintDevice *page);
    ~PageTextRecorder();
    PageTextRecorder(const PageTextRecorder &) = delete;
    PageTextRecorder &operator=(const PageTextRecorder &) = delete;

    // The recorder of the page painter paints on, or null.
    [[nodiscard]] static PageTextRecorder *of(const QPainter &painter);

    // Records the layout's lines as painter draws them with the layout at topLeft: lines outside
    // the painter's clip are left out, as they do not show.
    void addLayout(const QTextLayout &layout, QPointF topLeft, const QPainter &painter);

    [[nodiscard]] PageText take() { return std::move(m_text); }

    // The glyph that starts one cluster, the font it came from and where (layout coordinates).
    struct ShapedGlyph {
        QRawFont font;
        quint32 glyph = 0;
        QPointF position;
    };

private:
    // Adds a cluster whose baseline starts at at (page pixels) unless the clip hides it; whether
    // it was added.
    bool addCluster(
        const ShapedGlyph &shaped, QPointF at, double scale, const std::optional<QRectF> &clip, const QString &chars);

    const QPaintDevice *m_page;
    PageTextRecorder *m_outer;
    PageText m_text;
};

} // namespace ivra::pdf
