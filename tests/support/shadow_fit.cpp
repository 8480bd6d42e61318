#include "shadow_fit.h"

#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/paint_picture.h>

#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QImage>
#include <QMargins>
#include <QPainter>
#include <QRegion>
#include <QScrollArea>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ivra::test {

namespace {

// How far past a box what it casts is looked for.
constexpr int kFarPast = 120;

// Levels of brightness a glow may drop by where it is cut: a fainter step is not seen. The
// eye follows brightness, not the colour channels one by one: a step of a few levels in blue
// alone, on the navy pages, moves brightness by less than one.
constexpr int kVisibleStep = 3;

QString nameOf(const QWidget *widget)
{
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u'#' + widget->objectName();
    return name;
}

// Every widget under root, into the pages of scaled hosts too.
QList<QWidget *> widgetsUnder(QWidget *root)
{
    QList<QWidget *> out { root };
    for (qsizetype i = 0; i < out.size(); ++i) {
        for (QObject *child : out[i]->children()) {
            if (auto *w = qobject_cast<QWidget *>(child); w && !w->isWindow())
                out.append(w);
        }
        if (const auto *view = qobject_cast<const QGraphicsView *>(out[i])) {
            for (QGraphicsItem *item : view->scene()->items()) {
                if (auto *proxy = qgraphicsitem_cast<QGraphicsProxyWidget *>(item); proxy && proxy->widget())
                    out.append(proxy->widget());
            }
        }
    }
    return out;
}

// The content a viewport scrolls, whose extent is what scrolling can bring into view.
const QWidget *scrolledContent(const QWidget *widget)
{
    const auto *area = qobject_cast<const QScrollArea *>(widget->parentWidget());
    if (!area || area->viewport() != widget || !area->widget() || !area->widget()->isVisibleTo(widget))
        return nullptr;
    return area->widget();
}

// How far a viewport's content can move each way: what lies beyond a screen by less than this
// can scroll onto it.
QMargins scrollReach(const QWidget *viewport, const QWidget *content)
{
    const QRect c = content->geometry();
    const QRect v = viewport->rect();
    return { std::max(0, -c.left()), std::max(0, -c.top()), std::max(0, c.right() - v.right()),
        std::max(0, c.bottom() - v.bottom()) };
}

// What each widget on the way cuts for good of a glow, in the glowing widget's coordinates.
using Lost = QHash<const QWidget *, QRegion>;

// Follows region (what from paints, in its coordinates) up the widgets that clip it, each cutting
// what got past those below. A scroll area's viewport shows its content wherever it scrolls and the window its
// rectangle: past them nothing shows, so they bound what the widgets inside them cut, widened by
// how far what lies between can scroll. The window's own edge cuts nothing that would show.
void climb(const QWidget *from, QRegion region, Lost &lost)
{
    QPoint origin; // from's origin in w's coordinates
    struct Clip {
        const QWidget *by;
        QRegion lost;
        QMargins scrolls; // how far the scroll areas passed since can move it
    };
    QList<Clip> clips;
    for (const QWidget *w = from;; w = w->parentWidget()) {
        const bool top = w->isWindow() || !w->parentWidget();
        const QWidget *content = top ? nullptr : scrolledContent(w);
        QRegion shows(w->rect());
        if (content)
            shows += content->geometry();
        shows.translate(-origin);
        if (top || content) {
            for (Clip &clip : clips)
                clip.lost &= shows.boundingRect().marginsAdded(clip.scrolls);
        }
        if (top)
            break;
        clips.append({ w, region - shows, {} });
        if (content) {
            for (Clip &clip : clips)
                clip.scrolls += scrollReach(w, content);
        }
        // Above a viewport, what scrolled out of it no longer counts: it can scroll in.
        region &= QRegion(w->rect()).translated(-origin);
        origin += w->pos();
    }
    for (const Clip &clip : clips)
        lost[clip.by] += clip.lost;
}

// Luma of painted (premultiplied) over under, less under: how far a pixel painted there moves
// the page's brightness.
int lumaStep(QRgb painted, QRgb under)
{
    const int alpha = qAlpha(painted);
    const double luma = 0.2126 * (qRed(painted) - qRed(under) * alpha / 255.0)
        + 0.7152 * (qGreen(painted) - qGreen(under) * alpha / 255.0)
        + 0.0722 * (qBlue(painted) - qBlue(under) * alpha / 255.0);
    return int(std::lround(std::abs(luma)));
}

// The sides of box whose glow lies in cut, each by the band straight out from it.
QString sidesOf(const QRegion &cut, const QRect &box)
{
    constexpr int far = 1 << 20;
    const struct {
        const char *name;
        QRect band;
    } sides[] = {
        { "left", QRect(QPoint(box.left() - far, box.top()), QPoint(box.left() - 1, box.bottom())) },
        { "right", QRect(QPoint(box.right() + 1, box.top()), QPoint(box.right() + far, box.bottom())) },
        { "top", QRect(QPoint(box.left(), box.top() - far), QPoint(box.right(), box.top() - 1)) },
        { "bottom", QRect(QPoint(box.left(), box.bottom() + 1), QPoint(box.right(), box.bottom() + far)) },
    };
    QStringList out;
    for (const auto &side : sides) {
        if (cut.intersects(side.band))
            out << QString::fromLatin1(side.name);
    }
    return out.join(u' ');
}

// Whether Qt takes widget to fill its rectangle, hiding what lies under it.
bool isOpaque(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->autoFillBackground();
}

// What lies under opaque widgets stacked over widget (later siblings of it or of a widget on its
// way up, a tab bar over the page), in its coordinates: hidden there whether cut or not.
QRegion coveredOver(const QWidget *widget)
{
    QRegion covered;
    for (const QWidget *w = widget; w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        const QWidget *parent = w->parentWidget();
        const QPoint inParent = widget->mapTo(parent, QPoint());
        bool above = false;
        for (const QObject *object : parent->children()) {
            above = above || object == w;
            const auto *sibling = qobject_cast<const QWidget *>(object);
            if (above && sibling && sibling != w && !sibling->isWindow() && sibling->isVisibleTo(parent)
                && isOpaque(sibling))
                covered += sibling->geometry().translated(-inParent);
        }
    }
    return covered;
}

// The most a glow steps where it ends at cut: each of its pixels that shows next to a cut one
// (shown, in the widget's coordinates), over the page as the cut pixel shows it.
int stepAtEdge(const QImage &glow, const QRegion &cut, const QRegion &shown, const QImage &page, QPoint widgetOnPage)
{
    int most = 0;
    for (const QPoint towards : { QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1) }) {
        for (const QRect &rect : cut.translated(towards) & shown) {
            for (int y = rect.top(); y <= rect.bottom(); ++y) {
                for (int x = rect.left(); x <= rect.right(); ++x) {
                    const QPoint past = QPoint(x, y) - towards + widgetOnPage;
                    const QRgb under = page.pixel(
                        std::clamp(past.x(), 0, page.width() - 1), std::clamp(past.y(), 0, page.height() - 1));
                    most = std::max(most, lumaStep(glow.pixel(x, y), under));
                }
            }
        }
    }
    return most;
}

// What box paints past what it says it casts, weighed as findGlowCuts weighs a cut, as cut at its
// own edge: nothing paints it there.
QList<ShadowCut> findCastBeyondArea(kit::Casting &box)
{
    QWidget &widget = box.widget();
    const QRect said = box.castArea() | widget.rect();
    // Far enough past it for any glow on the page.
    const QRect canvas = widget.rect().adjusted(-kFarPast, -kFarPast, kFarPast, kFarPast);
    QImage cast(canvas.size(), QImage::Format_ARGB32_Premultiplied);
    cast.fill(Qt::transparent);
    {
        QPainter painter(&cast);
        painter.translate(-canvas.topLeft());
        box.paintCast(painter, QRegion(canvas));
    }
    QImage past = cast;
    {
        QPainter clear(&past);
        clear.setCompositionMode(QPainter::CompositionMode_Clear);
        clear.fillRect(said.translated(-canvas.topLeft()), Qt::transparent);
    }
    const QRect inked = kit::inkedPixels(past);
    if (inked.isEmpty())
        return {};
    QWidget *window = widget.window();
    const QImage page = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint onPage = widget.mapTo(window, canvas.topLeft());
    int most = 0;
    for (int y = inked.top(); y <= inked.bottom(); ++y) {
        for (int x = inked.left(); x <= inked.right(); ++x) {
            const QPoint at(
                std::clamp(x + onPage.x(), 0, page.width() - 1), std::clamp(y + onPage.y(), 0, page.height() - 1));
            most = std::max(most, lumaStep(past.pixel(x, y), page.pixel(at)));
        }
    }
    if (most < kVisibleStep)
        return {};
    const QRect lost = inked.translated(canvas.topLeft());
    return { { nameOf(&widget), nameOf(&widget), sidesOf(QRegion(lost), said), lost, most } };
}

// What box paints at a side of its rectangle it casts nothing past: a shadow there (soft ink at the
// edge, fading towards it or along it) goes on past the edge, where nothing paints it. A face ends
// there: opaque a pixel in (its smoothed edge) or even in and along (a see-through face). Weighed as
// findGlowCuts weighs a cut, against the page just past the edge; fewer pixels than a rounded
// corner's smoothing are left out.
QList<ShadowCut> findSoftEdges(kit::Casting &box)
{
    constexpr int kLeast = 16;
    QWidget &widget = box.widget();
    const QRect rect = widget.rect();
    if (rect.width() < 2 || rect.height() < 2)
        return {};
    const QRect said = box.castArea() | rect;
    QImage own(widget.size(), QImage::Format_ARGB32_Premultiplied);
    own.fill(Qt::transparent);
    widget.render(&own, {}, {}, {});
    QWidget *window = widget.window();
    const QImage page = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QPoint onPage = widget.mapTo(window, QPoint());
    const struct {
        const char *name;
        bool casts; // whether what it says it casts reaches past that side
        QPoint first;
        QPoint along;
        int count;
        QPoint out;
    } sides[] = {
        { "left", said.left() < rect.left(), rect.topLeft(), { 0, 1 }, rect.height(), { -1, 0 } },
        { "right", said.right() > rect.right(), rect.topRight(), { 0, 1 }, rect.height(), { 1, 0 } },
        { "top", said.top() < rect.top(), rect.topLeft(), { 1, 0 }, rect.width(), { 0, -1 } },
        { "bottom", said.bottom() > rect.bottom(), rect.bottomLeft(), { 1, 0 }, rect.width(), { 0, 1 } },
    };
    QList<ShadowCut> cuts;
    for (const auto &side : sides) {
        if (side.casts)
            continue;
        int most = 0;
        int count = 0;
        QRect soft;
        for (int i = 0; i < side.count; ++i) {
            const QPoint at = side.first + side.along * i;
            const int edge = qAlpha(own.pixel(at));
            const int in = qAlpha(own.pixel(at - side.out));
            const int before = i > 0 ? qAlpha(own.pixel(at - side.along)) : edge;
            const int after = i + 1 < side.count ? qAlpha(own.pixel(at + side.along)) : edge;
            const bool even = in == edge && before == edge && after == edge;
            if (edge == 0 || in == 255 || in < edge || even)
                continue;
            const QPoint past = at + side.out + onPage;
            const QRgb under
                = page.pixel(std::clamp(past.x(), 0, page.width() - 1), std::clamp(past.y(), 0, page.height() - 1));
            const int step = lumaStep(own.pixel(at), under);
            if (step < kVisibleStep)
                continue;
            ++count;
            soft |= QRect(at, QSize(1, 1));
            most = std::max(most, step);
        }
        if (count >= kLeast)
            cuts.append({ nameOf(&widget), nameOf(&widget), QString::fromLatin1(side.name), soft, most });
    }
    return cuts;
}

} // namespace

QList<ShadowCut> findGlowCuts(QWidget *widget, const QRect &reach)
{
    Lost lost;
    climb(widget, QRegion(reach), lost);
    const QRegion covered = coveredOver(widget);
    QRegion cutAll;
    for (QRegion &region : lost) {
        region -= covered;
        cutAll += region;
    }
    QList<ShadowCut> cuts;
    if (cutAll.isEmpty())
        return cuts;
    // The widget alone, with nothing under it: its own pixels where they show.
    QImage glow(widget->size(), QImage::Format_ARGB32_Premultiplied);
    glow.fill(Qt::transparent);
    widget->render(&glow, {}, {}, {});
    QWidget *window = widget->window();
    const QImage page = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRegion shown = (QRegion(reach) & widget->rect()) - cutAll;
    for (auto it = lost.cbegin(); it != lost.cend(); ++it) {
        if (it->isEmpty())
            continue;
        const int step = stepAtEdge(glow, *it, shown, page, widget->mapTo(window, QPoint()));
        if (step >= kVisibleStep)
            cuts.append(
                { nameOf(widget), nameOf(it.key()), sidesOf(*it, shown.boundingRect()), it->boundingRect(), step });
    }
    return cuts;
}

QList<ShadowCut> findShadowCuts(QWidget *root)
{
    const QList<QWidget *> widgets = widgetsUnder(root);
    QList<kit::HeldShadows *> holders;
    for (QWidget *widget : widgets)
        holders += widget->findChildren<kit::HeldShadows *>(Qt::FindDirectChildrenOnly);
    QList<ShadowCut> cuts;
    for (const kit::HeldShadows *held : holders) {
        auto *widget = static_cast<QWidget *>(held->parent());
        if (!widget->isVisible())
            continue;
        for (QRect area : held->areas()) {
            if (held->passesOn())
                area &= widget->rect();
            if (!area.isEmpty())
                cuts += findGlowCuts(widget, area);
        }
        for (kit::Casting *box : held->castings()) {
            if (!box->widget().isVisible())
                continue;
            cuts += findCastBeyondArea(*box);
            // A container passing on what its boxes cast paints its own face to its edges.
            if (!dynamic_cast<kit::HeldShadows *>(box))
                cuts += findSoftEdges(*box);
        }
    }
    for (QWidget *widget : widgets) {
        const auto *box = dynamic_cast<const kit::Casting *>(widget);
        const bool held
            = std::ranges::any_of(holders, [widget](const kit::HeldShadows *h) { return h->holds(widget); });
        if (box && widget->isVisible() && !held && !box->castArea().isEmpty()
            && !widget->rect().contains(box->castArea()))
            cuts += findGlowCuts(widget, box->castArea());
    }
    return cuts;
}

QString describe(const ShadowCut &cut)
{
    return QStringLiteral("the glow of %1 cut on its %2 by %3 (%4,%5 %6x%7 of the widget, a step of %8 levels)")
        .arg(cut.box, cut.sides, cut.by)
        .arg(cut.cut.x())
        .arg(cut.cut.y())
        .arg(cut.cut.width())
        .arg(cut.cut.height())
        .arg(cut.step);
}

} // namespace ivra::test
