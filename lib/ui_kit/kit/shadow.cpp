#include "shadow.h"

#include <ui/paint/picture_run.h>

#include <QAbstractScrollArea>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <typeinfo>

namespace ivra::kit {

namespace {

// A widget whose parent is deleting it has left the parent's list of children already; nothing
// in a tree being torn down may be repainted.
bool isTearingDown(const QWidget *widget)
{
    for (const QWidget *w = widget; w && w->parentWidget(); w = w->parentWidget()) {
        if (!w->parentWidget()->children().contains(w))
            return true;
    }
    return false;
}

// A container that paints nothing, so what it holds may cast shadows past its edges: a plain
// QWidget (a class of its own may paint a face), with nothing Qt fills, that is no scroll area's
// viewport (which cuts what scrolls out of it).
bool onlyLaysOut(const QWidget *widget)
{
    if (typeid(*widget) != typeid(QWidget) || ui::PictureRun::isOpaque(widget)
        || widget->testAttribute(Qt::WA_StyledBackground))
        return false;
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return !area || area->viewport() != widget;
}

// Whether an opaque sibling under child (a backdrop) covers any of area, hiding what child's
// parent paints there.
bool opaqueBelow(const QWidget *child, const QRect &area)
{
    for (QObject *object : child->parentWidget()->children()) {
        if (object == child)
            return false;
        auto *sibling = qobject_cast<QWidget *>(object);
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(child->parentWidget())
            && ui::PictureRun::isOpaque(sibling) && sibling->geometry().intersects(area))
            return true;
    }
    return false;
}

// From a widget's coordinates to its parent's, with the look of its run.
QTransform toParent(const QWidget *w)
{
    QTransform transform = QTransform::fromTranslate(w->x(), w->y());
    const ui::RunLook look = ui::PictureRun::lookOf(w);
    if (!look.isRest())
        transform *= look.transformAbout(QRectF(w->geometry()).center());
    return transform;
}

// The part of a host that paints the shadows of what it holds: once its own paint is done it
// paints them over it, and it repaints the area each one left or took.
class HostLayer final : public QObject {
public:
    explicit HostLayer(QWidget *host)
        : QObject(host)
        , m_host(host)
    {
        host->installEventFilter(this);
    }

    static HostLayer *find(QWidget *host)
    {
        // dynamic_cast: without a meta-object of its own, qobject_cast would take any child.
        for (QObject *child : host->children()) {
            if (auto *layer = dynamic_cast<HostLayer *>(child))
                return layer;
        }
        return nullptr;
    }

    static HostLayer *of(QWidget *host)
    {
        HostLayer *layer = find(host);
        return layer ? layer : new HostLayer(host);
    }

    void changed(const Shadow *shadow, bool repainted)
    {
        const auto it = std::ranges::find_if(m_entries, [shadow](const Entry &e) { return e.shadow == shadow; });
        const QRect now = shadow->area();
        if (it == m_entries.end()) {
            m_entries.push_back({ shadow, now });
            m_host->update(now);
            return;
        }
        if (it->painted == now && !repainted)
            return;
        m_host->update(it->painted | now);
        it->painted = now;
    }

    void leave(const Shadow *shadow)
    {
        const auto it = std::ranges::find_if(m_entries, [shadow](const Entry &e) { return e.shadow == shadow; });
        if (it == m_entries.end())
            return;
        m_host->update(it->painted);
        m_entries.erase(it);
    }

    // Repaints where the shadows of deleted boxes lay.
    void prune()
    {
        std::erase_if(m_entries, [this](const Entry &e) {
            if (e.shadow)
                return false;
            m_host->update(e.painted);
            return true;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A host in a run paints its picture, which holds its shadows as they were.
        if (watched != m_host || event->type() != QEvent::Paint || ui::PictureRun::paintsPicture(m_host))
            return false;
        static_cast<QObject *>(m_host)->event(event); // the host's own paint first
        paintShadows(static_cast<QPaintEvent *>(event)->region());
        return true;
    }

private:
    struct Entry {
        QPointer<const Shadow> shadow;
        QRect painted;
    };

    void paintShadows(const QRegion &region)
    {
        std::vector<const Shadow *> shown;
        for (const Entry &e : m_entries) {
            if (e.shadow && region.intersects(e.painted))
                shown.push_back(e.shadow);
        }
        if (shown.empty())
            return;
        // In the stacking order of the host's children.
        std::ranges::stable_sort(
            shown, {}, [this](const Shadow *s) { return m_host->children().indexOf(s->branch()); });
        QPainter painter(m_host);
        painter.setClipRegion(region);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Shadow *shadow : shown) {
            painter.save();
            shadow->paintOnHost(painter);
            painter.restore();
        }
    }

    QWidget *m_host;
    std::vector<Entry> m_entries;
};

} // namespace

Shadow::Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows)
    : QObject(box)
    , m_box(box)
    , m_radius(radius)
    , m_shadows(std::move(shadows))
{
    box->installEventFilter(this);
    attach();
}

Shadow::~Shadow()
{
    // The host repaints the place at the loop's next turn; a host deleted meanwhile takes its
    // layer and the call along.
    if (HostLayer *layer = m_host ? HostLayer::find(m_host) : nullptr)
        QMetaObject::invokeMethod(
            layer, [layer] { layer->prune(); }, Qt::QueuedConnection);
}

QRectF Shadow::reach() const
{
    return QRectF(m_box->rect()).marginsAdded(shadowExtent(m_shadows));
}

QWidget *Shadow::findHost() const
{
    QWidget *host = m_box->parentWidget();
    if (!host)
        return nullptr;
    QRect reach = toParent(m_box).mapRect(this->reach()).toAlignedRect();
    // A container that cuts the box itself cuts its shadow too.
    QRect own = m_box->geometry();
    while (!host->rect().contains(reach) && host->rect().contains(own) && onlyLaysOut(host) && host->parentWidget()
        && !host->isWindow()) {
        const QRect above = toParent(host).mapRect(QRectF(reach)).toAlignedRect();
        if (opaqueBelow(host, above))
            break;
        reach = above;
        own.translate(host->pos());
        host = host->parentWidget();
    }
    return host;
}

QWidget *Shadow::branch() const
{
    QWidget *w = m_box;
    while (w && w->parentWidget() != m_host)
        w = w->parentWidget();
    return w;
}

QTransform Shadow::toHost(double *opacity) const
{
    QTransform transform;
    double shown = 1;
    for (const QWidget *w = m_box; w && w != m_host; w = w->parentWidget()) {
        transform *= toParent(w);
        shown *= ui::PictureRun::lookOf(w).opacity;
    }
    if (opacity)
        *opacity = shown;
    return transform;
}

QRect Shadow::area() const
{
    if (!m_host || !m_box->isVisibleTo(m_host))
        return {};
    return toHost(nullptr).mapRect(reach()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void Shadow::paintOnHost(QPainter &painter) const
{
    double opacity = 1;
    const QTransform transform = toHost(&opacity);
    opacity *= m_opacity;
    if (opacity <= 0)
        return;
    painter.setOpacity(std::min(opacity, 1.0));
    painter.setTransform(transform, true);
    const QRectF rect(m_box->rect());
    if (m_scale != 1.0) {
        painter.translate(rect.center());
        painter.scale(m_scale, m_scale);
        painter.translate(-rect.center());
    }
    paintBoxShadows(painter, rect, m_radius, m_shadows);
}

void Shadow::setShadows(std::vector<BoxShadow> shadows)
{
    m_shadows = std::move(shadows);
    attach(true);
}

void Shadow::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    attach(true);
}

void Shadow::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    attach(true);
}

void Shadow::leave()
{
    if (HostLayer *layer = m_host ? HostLayer::find(m_host) : nullptr)
        layer->leave(this);
    m_host = nullptr;
}

void Shadow::attach(bool repainted)
{
    if (isTearingDown(m_box))
        return;
    QWidget *host = findHost();
    if (host != m_host) {
        leave();
        m_host = host;
        repainted = true;
    }
    watch();
    if (m_host)
        HostLayer::of(m_host)->changed(this, repainted);
}

void Shadow::watch()
{
    std::vector<QPointer<QWidget>> chain;
    // The host too: a new size may give it room, or take it.
    for (QWidget *w = m_box->parentWidget(); w; w = w->parentWidget()) {
        chain.emplace_back(w);
        if (w == m_host)
            break;
    }
    // And the backgrounds under the way: one laid out later may come to hide it.
    for (QWidget *w = m_box; w && w->parentWidget() && w != m_host; w = w->parentWidget()) {
        for (QObject *object : w->parentWidget()->children()) {
            if (object == w)
                break;
            auto *sibling = qobject_cast<QWidget *>(object);
            if (sibling && ui::PictureRun::isOpaque(sibling))
                chain.emplace_back(sibling);
        }
    }
    for (const QPointer<QWidget> &w : m_chain) {
        if (w && std::ranges::find(chain, w) == chain.end())
            w->removeEventFilter(this);
    }
    for (const QPointer<QWidget> &w : chain) {
        if (std::ranges::find(m_chain, w) == m_chain.end())
            w->installEventFilter(this);
    }
    m_chain = std::move(chain);
}

bool Shadow::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
        attach();
        break;
    case QEvent::ParentAboutToChange:
        // Leaves its host before the box or one on the way goes elsewhere.
        leave();
        break;
    default:
        if (event->type() == ui::PictureRun::lookChangedEvent())
            attach(true);
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ivra::kit
