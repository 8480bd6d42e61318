#include "held_shadows.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace ivra::kit {

HeldShadows::HeldShadows(QWidget *container)
    : QObject(container)
    , m_container(container)
{
}

void HeldShadows::cast(QWidget *box, double radius, std::vector<BoxShadow> shadows)
{
    m_held.push_back({ box, radius, std::move(shadows), {} });
    watch(box);
    connect(box, &QObject::destroyed, this, &HeldShadows::forget);
    refresh(m_held.back());
}

void HeldShadows::setShadows(QWidget *box, std::vector<BoxShadow> shadows)
{
    if (Held *held = find(box)) {
        held->shadows = std::move(shadows);
        refresh(*held);
    }
}

HeldShadows::Held *HeldShadows::find(const QWidget *box)
{
    const auto it = std::find_if(m_held.begin(), m_held.end(), [box](const Held &held) { return held.box == box; });
    return it == m_held.end() ? nullptr : &*it;
}

std::optional<QTransform> HeldShadows::placeOf(const Held &held) const
{
    if (!held.box || !held.box->isVisibleTo(m_container))
        return std::nullopt;
    QTransform transform;
    for (const QWidget *w = held.box; w != m_container; w = w->parentWidget()) {
        if (!w || w->isWindow())
            return std::nullopt; // not inside it (yet, or any more)
        transform *= QTransform::fromTranslate(w->x(), w->y());
    }
    return transform;
}

QRect HeldShadows::areaOf(const Held &held) const
{
    const std::optional<QTransform> place = placeOf(held);
    return place ? areaAt(held, *place) : QRect();
}

QRect HeldShadows::areaAt(const Held &held, const QTransform &place)
{
    const bool clear = std::all_of(
        held.shadows.begin(), held.shadows.end(), [](const BoxShadow &shadow) { return shadow.color.alpha() == 0; });
    if (clear)
        return {};
    const QRectF reach = QRectF(held.box->rect()).marginsAdded(shadowExtent(held.shadows));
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
        const std::optional<QTransform> place = placeOf(held);
        // The backdrop's glyphs passing under a page repaint small parts of it.
        if (!place || !region.intersects(areaAt(held, *place)))
            continue;
        painter.save();
        painter.setTransform(*place, true);
        paintBoxShadows(painter, QRectF(held.box->rect()), held.radius, held.shadows);
        painter.restore();
    }
}

void HeldShadows::watch(QWidget *box)
{
    for (QWidget *w = box; w && w != m_container; w = w->parentWidget())
        w->installEventFilter(this);
}

void HeldShadows::forget(const QObject *gone)
{
    std::erase_if(m_held, [this, gone](const Held &held) {
        if (held.box && held.box != gone)
            return false;
        m_container->update(held.shown);
        return true;
    });
}

void HeldShadows::refresh(Held &held)
{
    const QRect now = areaOf(held);
    if (now == held.shown)
        return;
    m_container->update(QRegion(held.shown) | now);
    held.shown = now;
}

bool HeldShadows::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const bool moves = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Show || type == QEvent::Hide
        || type == QEvent::ParentChange;
    if (!moves)
        return false;
    // Only widgets are watched: the box and those on its way up.
    const auto *widget = static_cast<const QWidget *>(watched);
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
