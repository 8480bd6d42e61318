/*
 * Keeps a list of boxes below a container and paints, in the container's own paint event, the
 * shadows or outside looks that go with them. Event filters on each box and the widgets between it
 * and the container catch moves, resizes, visibility and look changes; the box's area is then
 * worked out anew and compared with the one stored in Held::shown. Painting works out place and
 * area afresh. Containers can nest: what reaches past one is sent as a Changed event to its
 * widget, where an outer holder's filter picks it up.
 */
#include "held_shadows.h"

#include <ui/paint/picture_run.h>

#include <QCoreApplication>
#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace ivra::kit {

Casting::Changed::Changed(QRegion region)
    : QEvent(kind())
    , m_region(std::move(region))
{
}

QEvent::Type Casting::Changed::kind()
{
    // Registered on the first call and the same from then on: eventFilter knows a Changed by this
    // number alone before it casts the event.
    static const auto type = Type(registerEventType());
    return type;
}

void Casting::castChanged(const QRegion &region) const
{
    // sendEvent delivers at once, so the event can live on the stack.
    Changed changed(region);
    QCoreApplication::sendEvent(&m_widget, &changed);
}

HeldShadows::HeldShadows(QWidget *container)
    : QObject(container)
    , Casting(*container)
    , m_container(container)
{
}

void HeldShadows::cast(QWidget *box, double radius, std::vector<BoxShadow> shadows)
{
    // shown starts empty, so the refresh below repaints the whole area of a box already showing in
    // the container; one not placed there yet casts nothing until an event brings it in.
    m_held.push_back({ box, radius, std::move(shadows), {} });
    watch(box);
    connect(box, &QObject::destroyed, this, &HeldShadows::forget);
    refresh(m_held.back());
}

void HeldShadows::cast(Casting *box)
{
    QWidget *widget = &box->widget();
    if (auto *inner = dynamic_cast<HeldShadows *>(box))
        inner->m_passesOn = true;
    // Radius and shadows stay empty because areaAt and paint look at casting first. The casting
    // pointer is a plain one; box, a QPointer to its widget, tells whether the widget still
    // exists.
    m_held.push_back({ widget, 0, {}, {}, box });
    watch(widget);
    connect(widget, &QObject::destroyed, this, &HeldShadows::forget);
    refresh(m_held.back());
}

void HeldShadows::setShadows(QWidget *box, std::vector<BoxShadow> shadows)
{
    if (Held *held = find(box)) {
        held->shadows = std::move(shadows);
        refresh(*held);
    }
}

// The result points into m_held, so it holds only until the next cast or forget.
HeldShadows::Held *HeldShadows::find(const QWidget *box)
{
    const auto it = std::find_if(m_held.begin(), m_held.end(), [box](const Held &held) { return held.box == box; });
    return it == m_held.end() ? nullptr : &*it;
}

std::optional<QTransform> HeldShadows::placeOf(const Held &held, double *opacity) const
{
    if (!held.box || !held.box->isVisibleTo(m_container))
        return std::nullopt;
    QTransform transform;
    *opacity = 1;
    // Each step is appended, so a point passes the box's own offset first and that of the
    // container's direct child last.
    for (const QWidget *w = held.box; w != m_container; w = w->parentWidget()) {
        if (!w || w->isWindow())
            return std::nullopt; // not inside it (yet, or any more)
        transform *= QTransform::fromTranslate(w->x(), w->y());
        const ui::RunLook look = ui::PictureRun::lookOf(w);
        if (!look.isRest()) {
            // geometry() is in the parent's coordinates, which the translation has just reached: a
            // widget of 100 by 40 at (30, 50) takes its look about (80, 70).
            transform *= look.transformAbout(QRectF(w->geometry()).center());
            *opacity *= look.opacity;
        }
    }
    return transform;
}

QRect HeldShadows::areaOf(const Held &held) const
{
    double opacity = 1;
    const std::optional<QTransform> place = placeOf(held, &opacity);
    return place ? areaAt(held, *place, opacity) : QRect();
}

QRect HeldShadows::areaAt(const Held &held, const QTransform &place, double opacity)
{
    if (opacity <= 0)
        return {};
    if (held.casting) {
        const QRect cast = held.casting->castArea();
        return cast.isEmpty() ? QRect() : place.mapRect(QRectF(cast)).toAlignedRect();
    }
    const bool clear = std::all_of(
        held.shadows.begin(), held.shadows.end(), [](const BoxShadow &shadow) { return shadow.color.alpha() == 0; });
    if (clear)
        return {};
    const QRectF reach = QRectF(held.box->rect()).marginsAdded(shadowExtent(held.shadows));
    // With an extent of 10 on each side, a 100 by 40 box placed at (30, 50) gives 120 by 60 at
    // (20, 40), then 122 by 62 at (19, 39).
    return place.mapRect(reach).toAlignedRect().adjusted(-1, -1, 1, 1);
}

std::vector<QRect> HeldShadows::areas() const
{
    std::vector<QRect> areas;
    for (const Held &held : m_held)
        areas.push_back(areaOf(held));
    return areas;
}

void HeldShadows::paint(QPainter &painter, const QRegion &region) const
{
    for (const Held &held : m_held) {
        double opacity = 1;
        const std::optional<QTransform> place = placeOf(held, &opacity);
        // The backdrop's glyphs passing under a page repaint small parts of it.
        if (!place || !region.intersects(areaAt(held, *place, opacity)))
            continue;
        painter.save();
        painter.setOpacity(painter.opacity() * std::min(opacity, 1.0));
        // Added to the transform the painter already has. The region goes the other way, through
        // the inverse, since paintCast takes the box's coordinates.
        painter.setTransform(*place, true);
        if (held.casting)
            held.casting->paintCast(painter, place->inverted().map(region));
        else
            paintBoxShadows(painter, QRectF(held.box->rect()), held.radius, held.shadows);
        painter.restore();
    }
}

std::vector<Casting *> HeldShadows::castings() const
{
    std::vector<Casting *> castings;
    for (const Held &held : m_held) {
        if (held.casting && held.box)
            castings.push_back(held.casting);
    }
    return castings;
}

bool HeldShadows::holds(const QWidget *box) const
{
    return std::any_of(m_held.begin(), m_held.end(), [box](const Held &held) { return held.box == box; });
}

QRect HeldShadows::castArea() const
{
    // The bounding rectangle of all areas, parts over the container included; paintCast cuts those
    // out.
    QRect all;
    for (const QRect &area : areas())
        all |= area;
    return all;
}

void HeldShadows::paintCast(QPainter &painter, const QRegion &region)
{
    // Past the container only: it paints what lies over it itself.
    const QRegion past = region - m_container->rect();
    if (past.isEmpty())
        return;
    painter.save();
    painter.setClipRegion(past, Qt::IntersectClip);
    paint(painter, past);
    painter.restore();
}

void HeldShadows::repaint(const QRegion &region) const
{
    m_container->update(region);
    // Sent only when something lies past the edge, because an empty region in a Changed stands for
    // everything cast.
    if (const QRegion past = region - m_container->rect(); !past.isEmpty())
        castChanged(past);
}

void HeldShadows::watch(QWidget *box)
{
    // A box not yet below the container is watched up to its topmost parent, whose ParentChange
    // later extends the watch. Installing the same filter again does not make it run twice.
    for (QWidget *w = box; w && w != m_container; w = w->parentWidget())
        w->installEventFilter(this);
}

void HeldShadows::forget(const QObject *gone)
{
    std::erase_if(m_held, [this, gone](const Held &held) {
        // The QPointer is already null when destroyed is emitted, so null entries go too. The box
        // can no longer be asked for its area, hence the stored one.
        if (held.box && held.box != gone)
            return false;
        repaint(held.shown);
        return true;
    });
}

void HeldShadows::recast(Held &held, const QRegion &region)
{
    double opacity = 1;
    const std::optional<QTransform> place = placeOf(held, &opacity);
    const QRect now = place ? areaAt(held, *place, opacity) : QRect();
    QRegion dirty = QRegion(held.shown) | now;
    // While the area stays put, only the changed part is repainted: a region at (5, 5) in a box
    // placed at (10, 20) becomes one at (15, 25).
    if (!region.isEmpty() && place && now == held.shown)
        dirty = place->map(region) & now;
    repaint(dirty);
    held.shown = now;
}

void HeldShadows::refresh(Held &held)
{
    const QRect now = areaOf(held);
    if (now == held.shown)
        return;
    repaint(QRegion(held.shown) | now);
    held.shown = now;
}

bool HeldShadows::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // Only widgets are watched: the box and those on its way up.
    const auto *widget = static_cast<const QWidget *>(watched);
    if (type == Changed::kind()) {
        const auto it = std::find_if(m_held.begin(), m_held.end(),
            [widget](const Held &held) { return held.casting && &held.casting->widget() == widget; });
        if (it != m_held.end())
            recast(*it, static_cast<const Changed *>(event)->region());
        return false;
    }
    const bool moves = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide
        || type == QEvent::ParentChange || type == ui::PictureRun::lookChangedEvent();
    if (!moves)
        return false;
    // One widget may be above several boxes. A former ancestor keeps the filter after a box moves
    // away, and the ancestor test skips its events.
    for (Held &held : m_held) {
        if (!held.box || (held.box != widget && !widget->isAncestorOf(held.box)))
            continue;
        // The way up to the container goes through new widgets.
        if (type == QEvent::ParentChange)
            watch(held.box);
        refresh(held);
    }
    return false;
}

ShadowHolder::ShadowHolder(QWidget *parent)
    : QWidget(parent)
    , m_shadows(new HeldShadows(this))
{
}

void ShadowHolder::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    m_shadows->paint(painter, event->region());
}

} // namespace ivra::kit
