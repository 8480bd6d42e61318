#include "room_input.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <memory>

namespace ivra::kit {

namespace {

// The same input at inWindow, a point in the window's coordinates.
std::unique_ptr<QEvent> movedTo(const QEvent *event, QPointF inWindow)
{
    if (event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<const QWheelEvent *>(event);
        return std::make_unique<QWheelEvent>(inWindow, wheel->globalPosition(), wheel->pixelDelta(),
            wheel->angleDelta(), wheel->buttons(), wheel->modifiers(), wheel->phase(), wheel->inverted(),
            wheel->source(), wheel->pointingDevice());
    }
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    return std::make_unique<QMouseEvent>(mouse->type(), inWindow, inWindow, mouse->globalPosition(), mouse->button(),
        mouse->buttons(), mouse->modifiers(), mouse->pointingDevice());
}

} // namespace

bool passOnOutsideBox(QWidget &widget, QEvent *event, const QRect &box)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        break;
    default:
        return false;
    }
    const QPointF at = static_cast<const QSinglePointEvent *>(event)->position();
    QWidget *top = widget.window();
    QWindow *window = top->windowHandle();
    if (box.contains(at.toPoint()) || !window || &widget == top)
        return false;
    // Left out of the hit test while Qt delivers it again. A widget holding it that keeps room too
    // passes it on the same way, when Qt finds it under the point.
    const QPointer<QWidget> guard(&widget);
    widget.setAttribute(Qt::WA_TransparentForMouseEvents, true);
    const std::unique_ptr<QEvent> again = movedTo(event, widget.mapTo(top, at));
    QCoreApplication::sendEvent(window, again.get());
    if (guard)
        widget.setAttribute(Qt::WA_TransparentForMouseEvents, false);
    event->accept();
    return true;
}

} // namespace ivra::kit
