#include "widget_hold.h"

#include <QWidget>

#include <algorithm>

namespace ivra::ui {

WidgetHold::WidgetHold(QWidget *widget)
    : m_widget(widget)
{
}

void WidgetHold::hold()
{
    m_isHeld = true;
    seeThrough(m_widget);
    for (QObject *child : m_widget->children()) {
        if (child->isWidgetType())
            keepFromPainting(static_cast<QWidget *>(child));
    }
    m_passedBy = m_widget->testAttribute(Qt::WA_TransparentForMouseEvents);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WidgetHold::let()
{
    if (!m_isHeld)
        return;
    m_isHeld = false;
    for (const QPointer<QWidget> &child : std::exchange(m_children, {})) {
        if (child)
            child->setUpdatesEnabled(true);
    }
    for (const Opaque &was : std::exchange(m_opaque, {}))
        restore(was);
    m_widget->setAttribute(Qt::WA_TransparentForMouseEvents, m_passedBy);
}

void WidgetHold::childAdded(QObject *child)
{
    auto *widget = qobject_cast<QWidget *>(child);
    if (!m_isHeld || !widget || widget->isWindow())
        return;
    seeThrough(widget);
    keepFromPainting(widget);
}

// One being deleted has left its pointers already.
void WidgetHold::childRemoved(const QObject *child)
{
    const auto held = std::ranges::find_if(m_children, [child](const QPointer<QWidget> &w) { return w == child; });
    if (held == m_children.end())
        return;
    QWidget *widget = *held;
    m_children.erase(held);
    widget->setUpdatesEnabled(true);
    std::erase_if(m_opaque, [widget](const Opaque &was) {
        const bool inside = was.widget && (was.widget == widget || widget->isAncestorOf(was.widget));
        if (inside)
            restore(was);
        return inside;
    });
}

void WidgetHold::restore(const Opaque &was)
{
    if (was.widget) {
        was.widget->setAttribute(Qt::WA_OpaquePaintEvent, was.paintsAll);
        was.widget->setAutoFillBackground(was.fills);
    }
}

void WidgetHold::keepFromPainting(QWidget *child)
{
    // Qt paints nothing of a widget whose updates are off; one turned off by someone else stays so.
    if (child->isWindow() || child->testAttribute(Qt::WA_ForceUpdatesDisabled))
        return;
    child->setUpdatesEnabled(false);
    m_children.emplace_back(child);
}

// Qt paints nothing of a parent, nor of what lies under it, where a widget fills its background or
// says it paints all of itself: while the picture stands in, nothing in it says so, and what lies
// behind a fading page shows.
void WidgetHold::seeThrough(QWidget *widget)
{
    const Opaque was { widget, widget->testAttribute(Qt::WA_OpaquePaintEvent), widget->autoFillBackground() };
    if (was.paintsAll || was.fills) {
        m_opaque.push_back(was);
        widget->setAttribute(Qt::WA_OpaquePaintEvent, false);
        widget->setAutoFillBackground(false);
    }
    for (QObject *child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget *>(child)->isWindow())
            seeThrough(static_cast<QWidget *>(child));
    }
}

} // namespace ivra::ui
