#include "text_fit.h"

#include <ui/overlay/coach_mark.h>
#include <ui/text/elide.h>

#include <QAbstractScrollArea>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPaintEngine>
#include <QPainter>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace ivra::test {

namespace {

// Texts fainter than this are decoration (a backdrop's drifting glyphs, a watermark), not
// something to read.
constexpr double kReadableAlpha = 0.15;
// Pixels a text may pass its limit by (antialiasing, rounding of scaled pages).
constexpr double kSlack = 1;
// Two texts overlap when they share more than this in both directions.
constexpr double kOverlap = 2;
// The part of a line's height (ascent + descent) taken off at top and bottom for overlaps: the ink
// of most glyphs sits inside the rest, and tightly spaced lines of one paragraph do not touch.
constexpr double kLineInset = 0.2;

const QRectF kEverywhere(-1e7, -1e7, 2e7, 2e7);

// One text item as the painter handed it over, in the painting widget's coordinates.
struct Recorded {
    QString text;
    QRectF box; // advance × (ascent + descent)
    QRectF ink; // advance × the glyphs' own height: a font's line box may reach far past them
    QRectF clip; // what the painter let through
};

// Keeps the texts drawn and nothing else.
class RecordingEngine final : public QPaintEngine {
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }

    QSize size;
    QList<Recorded> items;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override { }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override { }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override { }
    void drawPath(const QPainterPath &) override { }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override { }
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override { }
    Type type() const override { return QPaintEngine::User; }

    void drawTextItem(const QPointF &origin, const QTextItem &item) override
    {
        const QPainter *p = painter();
        const QString text = item.text();
        if (text.trimmed().isEmpty() || p->opacity() * p->pen().color().alphaF() < kReadableAlpha)
            return;
        const QTransform toDevice = p->combinedTransform();
        const QRectF box(origin.x(), origin.y() - item.ascent(), item.width(), item.ascent() + item.descent());
        // Marks without ink (isolates, variation selectors) have nothing to cut.
        const QRectF glyphs = QFontMetricsF(item.font()).tightBoundingRect(text);
        const QRectF ink = glyphs.isEmpty()
            ? QRectF(origin, QSizeF(item.width(), 0))
            : QRectF(origin.x(), origin.y() + glyphs.top(), item.width(), glyphs.height());
        QRectF clip(QPointF(0, 0), QSizeF(size));
        if (p->hasClipping())
            clip &= toDevice.mapRect(p->clipBoundingRect());
        if (!systemClip().isEmpty())
            clip &= QRectF(systemClip().boundingRect());
        items.append({ text, toDevice.mapRect(box), toDevice.mapRect(ink), clip });
    }
};

class RecordingDevice final : public QPaintDevice {
public:
    explicit RecordingDevice(const QWidget *widget)
        : m_dpiX(widget->logicalDpiX())
        , m_dpiY(widget->logicalDpiY())
    {
        m_engine.size = widget->size();
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    [[nodiscard]] const QList<Recorded> &items() const { return m_engine.items; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_engine.size.width();
        case PdmHeight:
            return m_engine.size.height();
        case PdmWidthMM:
            return int(m_engine.size.width() * 25.4 / m_dpiX);
        case PdmHeightMM:
            return int(m_engine.size.height() * 25.4 / m_dpiY);
        case PdmNumColors:
            return std::numeric_limits<int>::max();
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmPhysicalDpiX:
            return m_dpiX;
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return m_dpiY;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    int m_dpiX;
    int m_dpiY;
    mutable RecordingEngine m_engine;
};

// A text placed in the root's coordinates.
struct Placed {
    const QWidget *owner;
    QString text;
    QRectF box;
    QRectF core; // the box without kLineInset at top and bottom, as shown
};

QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u'#' + widget->objectName();
    return name;
}

// The texts the widget paints itself, its children left out.
QList<Recorded> paintAlone(QWidget *widget)
{
    RecordingDevice device(widget);
    widget->render(&device, QPoint(), QRegion(), QWidget::RenderFlags());
    return device.items();
}

bool sameDrawing(const Placed &a, const Placed &b)
{
    // A text drawn twice in one place is a shadow or a glow, not an overlap.
    return a.text == b.text && QLineF(a.box.center(), b.box.center()).length() < 3;
}

// Whether the widget drew the label as it was shortened: a run of it that is not in the whole
// text holds the ellipsis. A label fitted once and drawn as kept shows so at every paint; one
// whose text changed since shows nothing of the old one.
bool showsShortened(const QList<Recorded> &items, const ui::ShortenedLabel &label)
{
    return std::any_of(items.begin(), items.end(), [&](const Recorded &item) {
        const QString run = item.text.trimmed();
        return label.shown.contains(run) && !label.text.contains(run);
    });
}

class Walk {
public:
    QList<TextFault> faults;
    QList<Placed> placed;

    // visible: what the ancestors show, in root coordinates; frame: where the widget's texts must
    // fit (its ancestors up to the nearest scrolled content).
    void visit(QWidget *widget, const QTransform &toRoot, QRectF visible, QRectF frame)
    {
        if (!widget->isVisible())
            return;
        const QRectF own = toRoot.mapRect(QRectF(widget->rect()));
        dimBeneath(widget, own);
        visible &= own;
        frame &= own;
        const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
        const bool scrolledViewport = area && area->viewport() == widget;
        if (!widget->size().isEmpty())
            record(widget, toRoot, visible, frame, scrolledViewport);
        if (const auto *view = qobject_cast<const QGraphicsView *>(widget)) {
            visitScene(view, toRoot, visible);
            return;
        }
        for (QObject *object : widget->children()) {
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow())
                continue;
            visit(child, QTransform::fromTranslate(child->x(), child->y()) * toRoot, visible,
                scrolledViewport ? kEverywhere : frame);
        }
    }

private:
    QList<Placed> drawn; // every text painted so far, shown or scrolled away

    // A coach mark's shade lies over what was painted before it: texts it leaves fainter than
    // readable no longer show (its hole holds the target, not text to read).
    void dimBeneath(const QWidget *widget, const QRectF &own)
    {
        const auto *mark = qobject_cast<const ui::CoachMark *>(widget);
        if (!mark || 1 - mark->options().opacity >= kReadableAlpha)
            return;
        placed.removeIf([&](const Placed &text) { return own.contains(text.core); });
    }

    void record(QWidget *widget, const QTransform &toRoot, const QRectF &visible, const QRectF &frame, bool scrolled)
    {
        if (const auto *area = qobject_cast<const QGraphicsView *>(widget->parentWidget());
            area && area->viewport() == widget)
            return; // the scene's pages are visited on their own
        const QList<Recorded> items = paintAlone(widget);
        for (const ui::ShortenedLabel &label : ui::shortenedLabels(widget)) {
            if (showsShortened(items, label))
                faults.append({ TextFault::Kind::Elided, nameOf(widget), label.text,
                    QStringLiteral("%1 px wide in %2 px").arg(label.needed).arg(label.width), own(widget, toRoot) });
        }
        for (const Recorded &item : items) {
            const double inset = item.box.height() * kLineInset;
            const QRectF box = toRoot.mapRect(item.box);
            const QRectF core = toRoot.mapRect(item.box.adjusted(0, inset, 0, -inset));
            const QRectF ink = toRoot.mapRect(item.ink);
            QRectF limit = toRoot.mapRect(item.clip) & frame;
            if (scrolled) { // a scrolled view's text goes on above and below
                limit.setTop(std::min(limit.top(), ink.top()));
                limit.setBottom(std::max(limit.bottom(), ink.bottom()));
            }
            const bool cut = box.left() < limit.left() - kSlack || box.right() > limit.right() + kSlack
                || ink.top() < limit.top() - kSlack || ink.bottom() > limit.bottom() + kSlack;
            if (cut && !repaintsAncestor(widget, { widget, item.text, box, core }))
                faults.append({ TextFault::Kind::Clipped, nameOf(widget), item.text,
                    QStringLiteral("shown in %1,%2 %3x%4")
                        .arg(limit.x())
                        .arg(limit.y())
                        .arg(limit.width())
                        .arg(limit.height()),
                    box });
            drawn.append({ widget, item.text, box, core });
            const QRectF shown = core & toRoot.mapRect(item.clip) & visible;
            if (!shown.isEmpty())
                placed.append({ widget, item.text, box, shown });
        }
    }

    // A child that paints part of its parent again (a pane kept over an animated strip) cuts the
    // parent's text only where the parent shows it whole beneath.
    [[nodiscard]] bool repaintsAncestor(const QWidget *widget, const Placed &text) const
    {
        return std::any_of(drawn.begin(), drawn.end(),
            [&](const Placed &earlier) { return earlier.owner->isAncestorOf(widget) && sameDrawing(earlier, text); });
    }

    static QRectF own(const QWidget *widget, const QTransform &toRoot)
    {
        return toRoot.mapRect(QRectF(widget->rect()));
    }

    void visitScene(const QGraphicsView *view, const QTransform &toRoot, const QRectF &visible)
    {
        const QWidget *viewport = view->viewport();
        const QTransform sceneToRoot
            = view->viewportTransform() * QTransform::fromTranslate(viewport->x(), viewport->y()) * toRoot;
        const QRectF shown = visible & toRoot.mapRect(QRectF(viewport->geometry()));
        for (QGraphicsItem *item : view->scene()->items()) {
            auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item);
            if (proxy && proxy->widget() && proxy->isVisible())
                visit(proxy->widget(), proxy->sceneTransform() * sceneToRoot, shown, kEverywhere);
        }
    }
};

} // namespace

QList<TextFault> findTextFaults(QWidget *root)
{
    Walk walk;
    walk.visit(root, QTransform(), kEverywhere, kEverywhere);
    for (qsizetype i = 0; i < walk.placed.size(); ++i) {
        for (qsizetype j = i + 1; j < walk.placed.size(); ++j) {
            const Placed &a = walk.placed[i];
            const Placed &b = walk.placed[j];
            const QRectF both = a.core & b.core;
            if (both.width() > kOverlap && both.height() > kOverlap && !sameDrawing(a, b))
                walk.faults.append({ TextFault::Kind::Overlap, nameOf(a.owner), a.text,
                    nameOf(b.owner) + QStringLiteral(" \"") + b.text + u'"', a.box });
        }
    }
    return walk.faults;
}

QString describe(const TextFault &fault)
{
    static const char *const kinds[] = { "clipped", "elided", "overlaps" };
    return QStringLiteral("%1 \"%2\" in %3 at %4,%5 %6x%7: %8")
        .arg(QString::fromLatin1(kinds[int(fault.kind)]), fault.text, fault.widget)
        .arg(fault.box.x())
        .arg(fault.box.y())
        .arg(fault.box.width())
        .arg(fault.box.height())
        .arg(fault.other);
}

QString describeTextFaults(QWidget *root)
{
    QStringList lines;
    for (const TextFault &fault : findTextFaults(root))
        lines << describe(fault);
    return lines.join(u'\n');
}

QList<TextRun> textRuns(QWidget *widget)
{
    QList<TextRun> runs;
    for (const Recorded &item : paintAlone(widget))
        runs.append({ item.text, item.box });
    return runs;
}

} // namespace ivra::test
