#include "shadow.h"

#include <QChildEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ivra::kit {

namespace {

// The part of a parent that paints its children's shadows: once its own paint is done it paints
// them over it, and it repaints the area each one left or took.
class ShadowLayer final : public QObject {
public:
    explicit ShadowLayer(QWidget *host)
        : QObject(host)
        , m_host(host)
    {
        host->installEventFilter(this);
    }

    static ShadowLayer *of(QWidget *host)
    {
        // dynamic_cast: without a meta-object of its own, qobject_cast would take any child.
        for (QObject *child : host->children()) {
            if (auto *layer = dynamic_cast<ShadowLayer *>(child))
                return layer;
        }
        return new ShadowLayer(host);
    }

    void changed(const Shadow *shadow, bool repainted)
    {
        const auto it = std::ranges::find_if(m_entries, [shadow](const Entry &e) { return e.shadow == shadow; });
        const QRect now = shadow->area();
        if (it == m_entries.end()) {
            m_entries.push_back({ shadow, shadow->box(), now });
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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_host)
            return false;
        // A box deleted here leaves its shadow's area to repaint. (Deleted with the whole parent,
        // Qt sends no such event: nothing may be repainted in a widget being destroyed.)
        if (event->type() == QEvent::ChildRemoved) {
            const QObject *child = static_cast<QChildEvent *>(event)->child();
            const auto it = std::ranges::find_if(m_entries, [child](const Entry &e) { return e.box == child; });
            if (it != m_entries.end()) {
                m_host->update(it->painted);
                m_entries.erase(it);
            }
            return false;
        }
        if (event->type() != QEvent::Paint)
            return false;
        static_cast<QObject *>(m_host)->event(event); // the parent's own paint first
        paintShadows(static_cast<QPaintEvent *>(event)->region());
        return true;
    }

private:
    struct Entry {
        QPointer<const Shadow> shadow;
        const QObject *box;
        QRect painted;
    };

    void paintShadows(const QRegion &region)
    {
        std::erase_if(m_entries, [](const Entry &e) { return !e.shadow; });
        std::vector<const Shadow *> shown;
        for (const Entry &e : m_entries) {
            // A box another painter has taken over for a run (its updates switched off on purpose)
            // shows without its shadow until it rests.
            if (region.intersects(e.painted) && !e.shadow->box()->testAttribute(Qt::WA_ForceUpdatesDisabled))
                shown.push_back(e.shadow);
        }
        if (shown.empty())
            return;
        // In the boxes' stacking order.
        const QObjectList &children = m_host->children();
        std::ranges::sort(shown, {}, [&](const Shadow *s) { return children.indexOf(s->box()); });
        QPainter painter(m_host);
        painter.setClipRegion(region);
        painter.setRenderHint(QPainter::Antialiasing);
        for (const Shadow *shadow : shown)
            shadow->paint(painter);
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

QRect Shadow::area() const
{
    if (!m_box->isVisibleTo(m_box->parentWidget()))
        return {};
    const QMarginsF extent = shadowExtent(m_shadows);
    return QRectF(m_box->geometry()).marginsAdded(extent).toAlignedRect();
}

void Shadow::paint(QPainter &painter) const
{
    paintBoxShadows(painter, QRectF(m_box->geometry()), m_radius, m_shadows);
}

void Shadow::setShadows(std::vector<BoxShadow> shadows)
{
    m_shadows = std::move(shadows);
    attach(true);
}

void Shadow::attach(bool repainted)
{
    if (QWidget *host = m_box->parentWidget())
        ShadowLayer::of(host)->changed(this, repainted);
}

bool Shadow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            attach();
            break;
        case QEvent::ParentAboutToChange:
            if (QWidget *host = m_box->parentWidget())
                ShadowLayer::of(host)->leave(this);
            break;
        case QEvent::ParentChange:
            attach();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace ivra::kit
