/*
 * Defers the focus request to a later turn of the event loop, directly for a visible field or from
 * an event filter on its first show. Whether the field may take the focus is decided when that
 * turn comes, not when the request is made.
 */
#include "focus_on_open.h"

#include "route.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace ivra::ui {

namespace {

bool mayTakeFocus(const QWidget *field)
{
    if (!field->isVisible() || !field->isEnabled() || QApplication::activePopupWidget())
        return false;
    if (const Route *route = Route::of(field); route && !route->isCurrent())
        return false;
    // Someone typing elsewhere keeps their field.
    const QWidget *focused = field->window()->focusWidget();
    return !focused || focused == field || !focused->testAttribute(Qt::WA_InputMethodEnabled);
}

void focusLater(QWidget *field)
{
    // The field is the call's context object, so Qt drops the queued call if the field is
    // destroyed first.
    QMetaObject::invokeMethod(
        field,
        [field] {
            if (mayTakeFocus(field))
                field->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

// Waits for the field's first show, then hands it on and goes.
class FirstShow final : public QObject {
public:
    explicit FirstShow(QWidget *field)
        : QObject(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            focusLater(static_cast<QWidget *>(watched));
            watched->removeEventFilter(this);
            deleteLater();
        }
        // Returning false lets the show event reach the field as usual.
        return false;
    }
};

} // namespace

void focusOnOpen(QWidget *field)
{
    if (field->isVisible())
        focusLater(field);
    else
        new FirstShow(field);
}

} // namespace ivra::ui
