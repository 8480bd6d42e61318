#include "hosted_paint.h"

#include "picture_run.h"
#include "shadow_room.h"

#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace ivra::ui {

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

// The part of a host that paints what it holds for its widgets: once its own paint is done it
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

    void changed(const HostedPaint *item, bool repainted)
    {
        const auto it = std::ranges::find_if(m_entries, [item](const Entry &e) { return e.item == item; });
        const QRect now = item->area();
        if (it == m_entries.end()) {
            m_entries.push_back({ item, now });
            m_host->update(now);
            return;
        }
        if (it->painted == now && !repainted)
            return;
        m_host->update(it->painted | now);
        it->painted = now;
    }

    void leave(const HostedPaint *item)
    {
        const auto it = std::ranges::find_if(m_entries, [item](const Entry &e) { return e.item == item; });
        if (it == m_entries.end())
            return;
        m_host->update(it->painted);
        m_entries.erase(it);
    }

    // Repaints where the paints of deleted widgets lay.
    void prune()
    {
        std::erase_if(m_entries, [this](const Entry &e) {
            if (e.item)
                return false;
            m_host->update(e.painted);
            return true;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A host in a run paints its picture, which holds what it paints as it was.
        if (watched != m_host || event->type() != QEvent::Paint || PictureRun::paintsPicture(m_host))
            return false;
        static_cast<QObject *>(m_host)->event(event); // the host's own paint first
        paintHeld(static_cast<QPaintEvent *>(event)->region());
        return true;
    }

private:
    struct Entry {
        QPointer<const HostedPaint> item;
        QRect painted;
    };

    void paintHeld(const QRegion &region)
    {
        std::vector<const HostedPaint *> shown;
        for (const Entry &e : m_entries) {
            if (e.item && region.intersects(e.painted))
                shown.push_back(e.item);
        }
        if (shown.empty())
            return;
        // In the stacking order of what holds the widgets, shadows under pictures.
        std::ranges::stable_sort(shown, {}, [](const HostedPaint *p) {
            const QWidget *branch = p->branch();
            const qsizetype at = branch && p->base() ? p->base()->children().indexOf(branch) : -1;
            return std::pair(at, p->kind() == HostedPaint::Kind::picture);
        });
        QPainter painter(m_host);
        painter.setClipRegion(region);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const HostedPaint *item : shown) {
            painter.save();
            item->paintOnHost(painter);
            painter.restore();
        }
    }

    QWidget *m_host;
    std::vector<Entry> m_entries;
};

// The opaque sibling under child (a backdrop) that would hide what child's parent paints over
// area, the topmost of them; none when nothing hides it.
QWidget *coverBelow(const QWidget *child, const QRect &area)
{
    QWidget *cover = nullptr;
    for (QObject *object : child->parentWidget()->children()) {
        if (object == child)
            break;
        auto *sibling = qobject_cast<QWidget *>(object);
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(child->parentWidget())
            && PictureRun::isOpaque(sibling) && sibling->geometry().intersects(area))
            cover = sibling;
    }
    return cover;
}

// The sibling under child that paints, over its own paint, what child's parent would paint hidden
// or too low over area: the nearest one that holds paints from above and has room for it, with
// nothing opaque between (a backdrop, or a see-through room under a floating widget).
QWidget *floorFor(const QWidget *child, const QRect &area)
{
    const QObjectList &siblings = child->parentWidget()->children();
    for (qsizetype i = siblings.indexOf(child) - 1; i >= 0; --i) {
        auto *sibling = qobject_cast<QWidget *>(siblings[i]);
        if (!sibling || sibling->isWindow() || !sibling->isVisibleTo(child->parentWidget())
            || !sibling->geometry().intersects(area))
            continue;
        if (holdsPaintsFromAbove(sibling))
            return sibling->geometry().contains(area) ? sibling : nullptr;
        if (PictureRun::isOpaque(sibling))
            return nullptr;
    }
    return nullptr;
}

// From a widget's coordinates to its parent's, with the look of its run.
QTransform toParent(const QWidget *w)
{
    QTransform transform = QTransform::fromTranslate(w->x(), w->y());
    const RunLook look = PictureRun::lookOf(w);
    if (!look.isRest())
        transform *= look.transformAbout(QRectF(w->geometry()).center());
    return transform;
}

} // namespace

HostedPaint::HostedPaint(QWidget *widget, Kind kind)
    : QObject(widget)
    , m_widget(widget)
    , m_kind(kind)
{
    widget->installEventFilter(this);
}

HostedPaint::~HostedPaint()
{
    // The host repaints the place at the loop's next turn; a host deleted meanwhile takes its
    // layer and the call along.
    if (HostLayer *layer = m_host ? HostLayer::find(m_host) : nullptr)
        QMetaObject::invokeMethod(
            layer, [layer] { layer->prune(); }, Qt::QueuedConnection);
}

HostedPaint::Place HostedPaint::findHost() const
{
    QWidget *parent = m_widget->parentWidget();
    if (!parent)
        return {};
    QRect reach = toParent(m_widget).mapRect(this->reach()).toAlignedRect();
    if (QWidget *floor = floorFor(m_widget, reach))
        return { floor, parent };
    // A picture lies over what is under its widget: a parent painting it under a backdrop hides it.
    if (m_kind == Kind::picture && coverBelow(m_widget, reach))
        return {};
    // A container that cuts the widget itself cuts what is painted for it too.
    QRect own = m_widget->geometry();
    QWidget *host = parent;
    while (!host->rect().contains(reach) && host->rect().contains(own) && letsShadowsThrough(host)
        && host->parentWidget() && !host->isWindow()) {
        const QRect above = toParent(host).mapRect(QRectF(reach)).toAlignedRect();
        if (QWidget *floor = floorFor(host, above))
            return { floor, host->parentWidget() };
        if (coverBelow(host, above))
            break;
        reach = above;
        own.translate(host->pos());
        host = host->parentWidget();
    }
    return { host, host };
}

QWidget *HostedPaint::branch() const
{
    QWidget *w = m_widget;
    while (w && w->parentWidget() != m_base)
        w = w->parentWidget();
    return w;
}

QTransform HostedPaint::toHost(double *opacity) const
{
    QTransform transform;
    double shown = 1;
    for (const QWidget *w = m_widget; w && w != m_base; w = w->parentWidget()) {
        transform *= toParent(w);
        shown *= PictureRun::lookOf(w).opacity;
    }
    if (m_host && m_host != m_base)
        transform *= QTransform::fromTranslate(-m_host->x(), -m_host->y());
    if (opacity)
        *opacity = shown;
    return transform;
}

QRect HostedPaint::area() const
{
    if (!m_host || !m_base || !m_widget->isVisibleTo(m_base))
        return {};
    return toHost(nullptr).mapRect(reach()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

void HostedPaint::paintOnHost(QPainter &painter) const
{
    double opacity = 1;
    const QTransform transform = toHost(&opacity);
    if (opacity <= 0)
        return;
    painter.setOpacity(std::min(opacity, 1.0));
    painter.setTransform(transform, true);
    paint(painter);
}

void HostedPaint::leave()
{
    if (HostLayer *layer = m_host ? HostLayer::find(m_host) : nullptr)
        layer->leave(this);
    m_host = nullptr;
    m_base = nullptr;
}

void HostedPaint::attach(bool repainted)
{
    if (isTearingDown(m_widget))
        return;
    const Place place = findHost();
    if (place.host != m_host || place.base != m_base) {
        leave();
        m_host = place.host;
        m_base = place.base;
        repainted = true;
    }
    watch();
    if (m_host)
        HostLayer::of(m_host)->changed(this, repainted);
}

void HostedPaint::watch()
{
    std::vector<QPointer<QWidget>> chain;
    // The base too: a new size may give it room, or take it.
    for (QWidget *w = m_widget->parentWidget(); w; w = w->parentWidget()) {
        chain.emplace_back(w);
        if (w == m_base)
            break;
    }
    // And the backgrounds and rooms under the way: one laid out later may come to hide it, or hold it.
    for (QWidget *w = m_widget; w && w->parentWidget() && w != m_base; w = w->parentWidget()) {
        for (QObject *object : w->parentWidget()->children()) {
            if (object == w)
                break;
            auto *sibling = qobject_cast<QWidget *>(object);
            if (sibling && (PictureRun::isOpaque(sibling) || holdsPaintsFromAbove(sibling)))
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

bool HostedPaint::eventFilter(QObject *watched, QEvent *event)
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
        // Leaves its host before the widget or one on the way goes elsewhere.
        leave();
        break;
    default:
        if (event->type() == PictureRun::lookChangedEvent())
            attach(true);
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ivra::ui
