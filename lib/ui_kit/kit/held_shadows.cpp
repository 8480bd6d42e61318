#include "held_shadows.h"

#include <ui/paint/picture_run.h>

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace ivra::kit {

namespace {

// From w's coordinates to its parent's, through the look of a run playing on w.
QTransform towardParent(const QWidget *w)
{
    QTransform transform = QTransform::fromTranslate(w->x(), w->y());
    const ui::RunLook look = ui::PictureRun::lookOf(w);
    if (!look.isRest())
        transform *= look.transformAbout(QRectF(w->geometry()).center());
    return transform;
}

} // namespace

HeldShadows::HeldShadows(QWidget *container)
    : QObject(container)
    , m_container(container)
{
}

void HeldShadows::hold(QWidget *box, double radius, std::vector<BoxShadow> shadows)
{
    watch(box);
    // A box that goes takes its shadow along.
    connect(box, &QObject::destroyed, this, [this](QObject *gone) {
        std::erase_if(m_held, [this, gone](const Held &held) {
            if (held.key != gone)
                return false;
            m_container->update(held.area);
            return true;
        });
    });
    m_held.push_back({ box, box, radius, std::move(shadows), {} });
    follow(m_held.back());
}

std::optional<QTransform> HeldShadows::placeOf(const Held &held, double *opacity) const
{
    if (!held.box || !held.box->isVisibleTo(m_container))
        return std::nullopt;
    QTransform transform;
    double shown = 1;
    const QWidget *w = held.box;
    for (; w && w != m_container; w = w->parentWidget()) {
        transform *= towardParent(w);
        shown *= ui::PictureRun::lookOf(w).opacity;
    }
    if (!w)
        return std::nullopt;
    if (opacity)
        *opacity = shown;
    return transform;
}

QRect HeldShadows::areaOf(const Held &held) const
{
    const std::optional<QTransform> place = placeOf(held, nullptr);
    if (!place)
        return {};
    const QRectF reach = QRectF(held.box->rect()).marginsAdded(shadowExtent(held.shadows));
    return place->mapRect(reach).toAlignedRect();
}

void HeldShadows::watch(QWidget *box)
{
    for (QWidget *w = box; w && w != m_container; w = w->parentWidget())
        w->installEventFilter(this);
}

void HeldShadows::follow(Held &held)
{
    const QRect area = areaOf(held);
    if (area == held.area)
        return;
    m_container->update(QRegion(held.area) | area);
    held.area = area;
}

void HeldShadows::paint(QPainter &painter, const QRegion &region) const
{
    for (const Held &held : m_held) {
        // The backdrop's glyphs passing under a page repaint small parts of it.
        if (!region.intersects(held.area))
            continue;
        double opacity = 1;
        const std::optional<QTransform> place = placeOf(held, &opacity);
        if (!place || opacity <= 0)
            continue;
        painter.save();
        painter.setTransform(*place, true);
        painter.setOpacity(painter.opacity() * opacity);
        paintBoxShadows(painter, QRectF(held.box->rect()), held.radius, held.shadows);
        painter.restore();
    }
}

QRect HeldShadows::area() const
{
    QRect all;
    for (const Held &held : m_held)
        all |= held.area;
    return all;
}

bool HeldShadows::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        break;
    case QEvent::ParentChange:
        // The way up to the container goes through new widgets.
        for (Held &held : m_held) {
            watch(held.box);
            follow(held);
        }
        return false;
    default:
        if (event->type() != ui::PictureRun::lookChangedEvent())
            return false;
    }
    for (Held &held : m_held) {
        for (const QWidget *w = held.box; w && w != m_container; w = w->parentWidget()) {
            if (w == watched) {
                follow(held);
                break;
            }
        }
    }
    return false;
}

ShadowHolder::ShadowHolder(QWidget *parent)
    : QWidget(parent)
    , m_shadows(new HeldShadows(this))
{
}

void ShadowHolder::holdShadow(QWidget *box, double radius, std::vector<BoxShadow> shadows)
{
    m_shadows->hold(box, radius, std::move(shadows));
}

void ShadowHolder::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_shadows->paint(p, event->region());
}

} // namespace ivra::kit
