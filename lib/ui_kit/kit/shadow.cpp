#include "shadow.h"

#include "paint_picture.h"

#include <ui/paint/picture_run.h>

#include <QAbstractScrollArea>
#include <QFrame>
#include <QHash>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <bit>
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

bool isViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// Where a viewport lets a shadow spill, in its own coordinates: beside it across the one way its
// content scrolls (a vertical list's shadows reach into the scroll bar's gutter and past the
// area's sides), never above or below, where what scrolled out must stay hidden. Empty for a
// widget that is no viewport or scrolls both ways.
QRect spillBand(const QWidget *widget)
{
    constexpr int far = 1 << 20;
    if (!isViewport(widget))
        return {};
    const auto *area = static_cast<const QAbstractScrollArea *>(widget->parentWidget());
    const bool across = area->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    const bool along = area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff;
    if (across == along)
        return {};
    const QRect own = widget->rect();
    return across ? QRect(-far, own.top(), 2 * far, own.height()) : QRect(own.left(), -far, own.width(), 2 * far);
}

// Whether Qt takes widget to fill its rectangle, hiding what lies under it.
bool isOpaque(const QWidget *widget)
{
    return widget->testAttribute(Qt::WA_OpaquePaintEvent) || widget->autoFillBackground();
}

// A container that paints nothing, so what it holds may cast shadows past its edges: a plain
// QWidget (a class of its own may paint a face), with nothing Qt fills, that is no scroll area's
// viewport (which cuts what scrolls out of it).
bool onlyLaysOut(const QWidget *widget)
{
    if (typeid(*widget) != typeid(QWidget) || isOpaque(widget) || widget->testAttribute(Qt::WA_StyledBackground))
        return false;
    return !isViewport(widget);
}

// A frameless scroll area the page shows through (the kit's): it paints nothing of its own under
// its bars, so what spills beside its viewport may be painted past it, by what holds it.
bool seeThrough(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget);
    return area && area->frameShape() == QFrame::NoFrame && !isOpaque(area) && !isOpaque(area->viewport())
        && !area->testAttribute(Qt::WA_StyledBackground);
}

// Whether an opaque sibling under child (a backdrop) covers any of area, hiding what child's
// parent paints there.
bool opaqueBelow(const QWidget *child, const QRect &area)
{
    for (QObject *object : child->parentWidget()->children()) {
        if (object == child)
            return false;
        auto *sibling = qobject_cast<QWidget *>(object);
        if (sibling && !sibling->isWindow() && sibling->isVisibleTo(child->parentWidget()) && isOpaque(sibling)
            && sibling->geometry().intersects(area))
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

// The first of host and its ancestors with room for reach (in host's coordinates), passing plain
// containers and see-through scroll areas; a container that cuts own (the box there) cuts its
// shadow too.
QWidget *climb(QWidget *host, QRect reach, QRect own)
{
    while (!host->rect().contains(reach) && host->rect().contains(own) && (onlyLaysOut(host) || seeThrough(host))
        && host->parentWidget() && !host->isWindow()) {
        const QRect above = toParent(host).mapRect(QRectF(reach)).toAlignedRect();
        if (opaqueBelow(host, above))
            break;
        reach = above;
        own.translate(host->pos());
        host = host->parentWidget();
    }
    return host;
}

} // namespace

// The part of a host that paints the shadows of what it holds: a see-through child under all the
// host's others, covering it and taking no input, so Qt paints it after the host's own paint and
// before what the host holds, and every watcher of the host's paints sees each of them once. It
// repaints the area each shadow left or took.
class HostLayer final : public QWidget {
public:
    explicit HostLayer(QWidget *host)
        : QWidget(host)
        , m_host(host)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(host->rect());
        lower();
        show();
        host->installEventFilter(this);
    }

    // The shadows still here come to the host's new layer, or find another host.
    ~HostLayer() override
    {
        for (const Entry &e : std::as_const(m_entries)) {
            if (auto *shadow = const_cast<Shadow *>(e.shadow.data()))
                QMetaObject::invokeMethod(
                    shadow, [shadow] { shadow->reattach(); }, Qt::QueuedConnection);
        }
    }

    // Once per host a shadow comes to: a dynamic_cast over the host's children.
    static HostLayer *of(QWidget *host)
    {
        HostLayer *layer = find(host);
        return layer ? layer : new HostLayer(host);
    }

    static HostLayer *find(const QWidget *host)
    {
        // dynamic_cast: without a meta-object of its own, qobject_cast would take any child.
        for (QObject *child : host->children()) {
            if (auto *layer = dynamic_cast<HostLayer *>(child))
                return layer;
        }
        return nullptr;
    }

    [[nodiscard]] std::vector<const Shadow *> painting() const
    {
        std::vector<const Shadow *> out;
        for (const Entry &e : m_entries) {
            if (e.shadow && !e.painted.isEmpty())
                out.push_back(e.shadow);
        }
        return out;
    }

    void changed(const Shadow *shadow, bool repainted)
    {
        const QRect now = shadow->areaOn(m_host);
        const auto it = m_entries.find(shadow);
        if (it == m_entries.end()) {
            m_entries.insert(shadow, { shadow, now });
            m_picture.drop();
            m_host->update(now);
            return;
        }
        // A deleted shadow's place, not yet pruned, taken by a new one.
        if (!it->shadow) {
            it->shadow = shadow;
            repainted = true;
        }
        if (it->painted == now && !repainted)
            return;
        m_picture.drop();
        m_host->update(it->painted | now);
        it->painted = now;
    }

    void leave(const Shadow *shadow)
    {
        const auto it = m_entries.find(shadow);
        if (it == m_entries.end())
            return;
        m_picture.drop();
        m_host->update(it->painted);
        m_entries.erase(it);
    }

    // A shadow going away leaves the picture that holds it at once; its place is pruned later.
    void dropPicture() { m_picture.drop(); }

    // Repaints where the shadows of deleted boxes lay. Their deletion dropped the picture: one
    // taken since holds none of them.
    void prune()
    {
        m_entries.removeIf([this](const Entries::iterator &entry) {
            if (entry->shadow)
                return false;
            m_host->update(entry->painted);
            return true;
        });
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_host)
            return false;
        if (event->type() == QEvent::Resize) {
            setGeometry(m_host->rect());
        } else if (event->type() == QEvent::Paint && !isLowest()) {
            // A child lowered after it came (a backdrop) would be painted over the shadows.
            lower();
        }
        return false;
    }

    void paintEvent(QPaintEvent *event) override { paintShadows(event->region()); }

private:
    struct Entry {
        QPointer<const Shadow> shadow;
        QRect painted;
    };

    // From a picture of all of them, taken again once one changes: the host repaints wherever a
    // glyph of the backdrop passes, and a shadow is nine pieces of a blurred picture.
    void paintShadows(const QRegion &region)
    {
        const bool any = std::ranges::any_of(
            m_entries, [&region](const Entry &e) { return e.shadow && region.intersects(e.painted); });
        if (!any)
            return;
        QPainter painter(this);
        painter.setClipRegion(region);
        m_picture.paint(painter, *this, region, [this](QPainter &p) { paintAll(p); });
    }

    void paintAll(QPainter &painter) const
    {
        std::vector<const Shadow *> shown = painting();
        // In the stacking order of the host's children.
        if (shown.size() > 1) {
            QHash<const QObject *, qsizetype> order;
            const QObjectList &children = m_host->children();
            for (qsizetype i = 0; i < children.size(); ++i)
                order.insert(children[i], i);
            std::ranges::stable_sort(
                shown, {}, [this, &order](const Shadow *s) { return order.value(s->branchUnder(m_host), -1); });
        }
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Shadow *shadow : shown) {
            painter.save();
            shadow->paintOn(painter, m_host);
            painter.restore();
        }
    }

    using Entries = QHash<const Shadow *, Entry>;

    [[nodiscard]] bool isLowest() const
    {
        const QObjectList &children = m_host->children();
        const auto first = std::ranges::find_if(children, [](const QObject *c) { return c->isWidgetType(); });
        return first == children.end() || *first == this;
    }

    QWidget *m_host;
    Entries m_entries;
    PaintPicture m_picture;
};

Shadow::Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows)
    : QObject(box)
    , m_box(box)
    , m_radius(radius)
    , m_shadows(std::move(shadows))
{
    box->installEventFilter(this);
    attach(Change::Parent);
}

Shadow::~Shadow()
{
    // The host repaints the place at the loop's next turn; a host deleted meanwhile takes its
    // layer and the call along.
    for (HostLayer *layer : { m_layer.data(), m_spillLayer.data() }) {
        if (!layer)
            continue;
        layer->dropPicture();
        QMetaObject::invokeMethod(
            layer, [layer] { layer->prune(); }, Qt::QueuedConnection);
    }
}

QRectF Shadow::reach() const
{
    return QRectF(m_box->rect()).marginsAdded(shadowExtent(m_shadows));
}

QWidget *Shadow::findHost() const
{
    QWidget *parent = m_box->parentWidget();
    if (!parent)
        return nullptr;
    return climb(parent, toParent(m_box).mapRect(reach()).toAlignedRect(), m_box->geometry());
}

QWidget *Shadow::findSpillHost() const
{
    if (!m_host)
        return nullptr;
    QWidget *spill = nullptr;
    // Past the host, and on past a viewport the way ends at, beside which what it holds spills.
    for (QWidget *host = m_host; (host == m_host || isViewport(host)) && !host->isWindow() && host->parentWidget();) {
        const QTransform transform = toward(host, nullptr);
        QRect inHost = transform.mapRect(reach()).toAlignedRect();
        QRect own = transform.mapRect(QRectF(m_box->rect())).toAlignedRect();
        if (isViewport(host)) {
            // Across the way it scrolls only: a box scrolled out spills as it comes back in.
            const QRect band = spillBand(host);
            if (band.isEmpty())
                break;
            const bool beside = band.width() > host->width();
            const auto across = [&](const QRect &r) {
                return beside ? QRect(r.left(), 0, r.width(), host->height())
                              : QRect(0, r.top(), host->width(), r.height());
            };
            inHost = across(inHost);
            own = across(own);
        }
        if (host->rect().contains(inHost) || !host->rect().contains(own))
            break;
        const QRect above = toParent(host).mapRect(QRectF(inHost)).toAlignedRect();
        if (opaqueBelow(host, above))
            break;
        host = spill = climb(host->parentWidget(), above, host->geometry());
    }
    return spill;
}

QWidget *Shadow::branch() const
{
    return branchUnder(m_host);
}

QWidget *Shadow::branchUnder(const QWidget *host) const
{
    if (!host)
        return nullptr;
    QWidget *w = m_box;
    while (w && w->parentWidget() != host)
        w = w->parentWidget();
    return w;
}

QTransform Shadow::toward(const QWidget *host, double *opacity) const
{
    QTransform transform;
    double shown = 1;
    for (const QWidget *w = m_box; w && w != host; w = w->parentWidget()) {
        transform *= toParent(w);
        shown *= ui::PictureRun::lookOf(w).opacity;
    }
    if (opacity)
        *opacity = shown;
    return transform;
}

QRect Shadow::area() const
{
    return areaOn(m_host);
}

QRect Shadow::areaOn(const QWidget *host) const
{
    if (!host || !m_box->isVisibleTo(host))
        return {};
    return toward(host, nullptr).mapRect(reach()).toAlignedRect().adjusted(-1, -1, 1, 1);
}

QRegion Shadow::spilled() const
{
    if (!m_spillHost || !m_host)
        return {};
    const auto toSpill = [this](const QWidget *from) {
        QTransform transform;
        for (const QWidget *w = from; w && w != m_spillHost; w = w->parentWidget())
            transform *= toParent(w);
        return transform;
    };
    // Past the host's edges only: the host paints the rest over its own face.
    QRegion spill
        = QRegion(areaOn(m_spillHost)) - QRegion(toSpill(m_host).mapRect(QRectF(m_host->rect())).toAlignedRect());
    // And beside each viewport on the way, never past its ends.
    for (const QWidget *w = m_host; w && w != m_spillHost; w = w->parentWidget()) {
        if (const QRect band = spillBand(w); !band.isEmpty())
            spill &= toSpill(w).mapRect(QRectF(band)).toAlignedRect();
    }
    return spill;
}

void Shadow::paintOn(QPainter &painter, const QWidget *host) const
{
    double opacity = 1;
    const QTransform transform = toward(host, &opacity);
    opacity *= m_opacity;
    if (opacity <= 0)
        return;
    if (host == m_spillHost && m_host)
        painter.setClipRegion(spilled(), Qt::IntersectClip);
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

std::vector<const Shadow *> Shadow::paintedBy(const QWidget *widget)
{
    const HostLayer *layer = HostLayer::find(widget);
    return layer ? layer->painting() : std::vector<const Shadow *>();
}

void Shadow::setShadows(std::vector<BoxShadow> shadows)
{
    m_shadows = std::move(shadows);
    attach(Change::Look);
}

void Shadow::setOpacity(double opacity)
{
    if (opacity == m_opacity)
        return;
    m_opacity = opacity;
    attach(Change::Look);
}

void Shadow::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    attach(Change::Look);
}

bool Shadow::showsOn(const QWidget *host) const
{
    return host && host->isVisible() && !areaOn(host).isEmpty();
}

void Shadow::reattach()
{
    attach(Change::Parent);
}

void Shadow::leave()
{
    leaveSpill();
    if (m_layer)
        m_layer->leave(this);
    m_host = nullptr;
    m_layer = nullptr;
}

void Shadow::leaveSpill()
{
    if (m_spillLayer)
        m_spillLayer->leave(this);
    m_spillHost = nullptr;
    m_spillLayer = nullptr;
}

void Shadow::attach(Change change)
{
    // Showing a new layer lays out the containers above it at once, which may move the box and
    // bring a call here in the middle of this one: it runs after, on the place it leaves.
    if (m_attaching) {
        m_pending |= 1U << unsigned(change);
        return;
    }
    m_attaching = true;
    attachNow(change);
    while (m_pending != 0) {
        const auto next = Change(std::countr_zero(m_pending));
        m_pending &= m_pending - 1;
        attachNow(next);
    }
    m_attaching = false;
}

void Shadow::attachNow(Change change)
{
    // A move or a new size (a list being laid out moves every box in it) looks only up the way
    // to the host; finding the host's layer and what to watch waits for a new host or parent.
    if (change != Change::Moved && isTearingDown(m_box))
        return;
    QWidget *host = findHost();
    bool repainted = change == Change::Look;
    bool rewatch = change == Change::Parent;
    if (host != m_host) {
        leave();
        m_host = host;
        repainted = rewatch = true;
    }
    // A layer is a widget: it comes once the shadow shows on a shown host, so none is made in a
    // tree being hidden or torn down.
    if (!m_layer && showsOn(m_host)) {
        m_layer = HostLayer::of(m_host);
        repainted = true;
    }
    QWidget *spill = findSpillHost();
    bool spillRepainted = repainted;
    if (spill != m_spillHost) {
        leaveSpill();
        m_spillHost = spill;
        spillRepainted = rewatch = true;
    }
    if (!m_spillLayer && showsOn(m_spillHost)) {
        m_spillLayer = HostLayer::of(m_spillHost);
        spillRepainted = true;
    }
    if (rewatch)
        watch();
    if (m_layer)
        m_layer->changed(this, repainted);
    if (m_spillLayer)
        m_spillLayer->changed(this, spillRepainted);
}

void Shadow::watch()
{
    std::vector<QPointer<QWidget>> chain;
    // The host too (a new size may give it room, or take it), and the way on to the one painting
    // what spills past it.
    const QWidget *top = m_spillHost ? m_spillHost.data() : m_host.data();
    for (QWidget *w = m_box->parentWidget(); w; w = w->parentWidget()) {
        chain.emplace_back(w);
        if (w == top)
            break;
    }
    // And the backgrounds under the way: one laid out later may come to hide it.
    for (QWidget *w = m_box; w && w->parentWidget() && w != top; w = w->parentWidget()) {
        for (QObject *object : w->parentWidget()->children()) {
            if (object == w)
                break;
            auto *sibling = qobject_cast<QWidget *>(object);
            if (sibling && isOpaque(sibling))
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
        attach(Change::Moved);
        break;
    case QEvent::Show:
    case QEvent::Hide:
        attach(Change::Shown);
        break;
    case QEvent::ParentChange:
        attach(Change::Parent);
        break;
    case QEvent::ParentAboutToChange:
        // Leaves its host before the box or one on the way goes elsewhere.
        leave();
        break;
    default:
        if (event->type() == ui::PictureRun::lookChangedEvent())
            attach(Change::Look);
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ivra::kit
