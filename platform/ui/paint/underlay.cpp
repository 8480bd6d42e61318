#include "underlay.h"

#include "widget_stage.h"

#include <QAbstractScrollArea>
#include <QHash>
#include <QPainter>

#include <algorithm>
#include <typeinfo>

namespace ivra::ui {

namespace {

constexpr const char *kLetThrough = "ivraUnderlaysPass";

// Underlays by target, in order of making: one may live far above its target.
QHash<const QWidget *, std::vector<Underlay *>> &underlays()
{
    static QHash<const QWidget *, std::vector<Underlay *>> byTarget;
    return byTarget;
}

// A bare layout container: painting from it instead of from its child looks the same. typeid, as
// a painting subclass without Q_OBJECT shares QWidget's meta-object.
bool isSeeThrough(const QWidget *widget)
{
    return (typeid(*widget) == typeid(QWidget) || widget->property(kLetThrough).toBool())
        && !widget->autoFillBackground() && !widget->testAttribute(Qt::WA_OpaquePaintEvent)
        && widget->styleSheet().isEmpty();
}

// What scrolls out of a viewport is cut at its edge, glow included.
bool isViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// A stage at work paints the widget and what lies inside it from one picture.
bool isFading(const QWidget *widget)
{
    const WidgetStage *stage = WidgetStage::find(widget);
    return stage && stage->isActive();
}

int ancestorCount(const QWidget *widget)
{
    int n = 0;
    for (; widget; widget = widget->parentWidget())
        ++n;
    return n;
}

} // namespace

Underlay::Underlay(QWidget *target, QMargins reach)
    : Companion(target, Layer::Below)
    , m_reach(reach)
    , m_key(target)
{
    underlays()[target].push_back(this);
    // Made while its widget is on a stage: the stage paints it.
    if (const WidgetStage *stage = WidgetStage::find(target); stage && stage->isActive())
        setUpdatesEnabled(false);
    follow();
}

Underlay::~Underlay()
{
    const auto it = underlays().find(m_key);
    if (it == underlays().end())
        return;
    std::erase(*it, this);
    if (it->empty())
        underlays().erase(it);
}

std::vector<Underlay *> Underlay::of(const QWidget *target)
{
    std::vector<Underlay *> found;
    if (!target || !target->parentWidget())
        return found;
    for (Underlay *underlay : underlays().value(target)) {
        if (underlay->target() && underlay->parentWidget() != target)
            found.push_back(underlay);
    }
    // Stacking order: those hosted higher lie below, then sibling order within one host.
    std::ranges::stable_sort(found, [](const Underlay *a, const Underlay *b) {
        const int da = ancestorCount(a->parentWidget());
        const int db = ancestorCount(b->parentWidget());
        if (da != db)
            return da < db;
        const QObjectList &siblings = a->parentWidget()->children();
        return siblings.indexOf(a) < siblings.indexOf(b);
    });
    return found;
}

void Underlay::letThrough(QWidget *container)
{
    container->setProperty(kLetThrough, true);
}

void Underlay::placeAgainInside(const QWidget *root)
{
    // Over every target rather than root's children: root may be tearing its children down.
    const auto all = underlays();
    for (const std::vector<Underlay *> &ofTarget : all) {
        for (Underlay *underlay : ofTarget) {
            if (underlay->target() && root->isAncestorOf(underlay->target()))
                underlay->follow();
        }
    }
}

QWidget *Underlay::hostFor(QWidget *home) const
{
    return roomFor(home, areaFor(target()->geometry()));
}

QWidget *Underlay::roomFor(QWidget *home, QRect area)
{
    QWidget *host = home;
    while (!host->rect().contains(area) && isSeeThrough(host) && !isViewport(host) && !host->isWindow()
        && host->parentWidget() && !isFading(host)) {
        area.translate(host->pos());
        host = host->parentWidget();
    }
    return host;
}

void Underlay::setReach(QMargins reach)
{
    if (reach == m_reach)
        return;
    m_reach = reach;
    follow();
}

void Underlay::paintEvent(QPaintEvent *)
{
    if (!target())
        return;
    QPainter painter(this);
    paintUnder(painter, QRectF(QPointF(m_reach.left(), m_reach.top()), QSizeF(target()->size())));
}

} // namespace ivra::ui
