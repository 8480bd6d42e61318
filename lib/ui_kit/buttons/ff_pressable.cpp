/*
 * Ties a button's click to its asynchronous action: a click presses the LoadingAction, whose
 * loading signal starts or stops the spinner and repaints. Subclasses only read the resulting
 * state while painting.
 */
#include "ff_pressable.h"

#include <ui_kit/kit/spinner.h>

namespace ivra::kit {

FFPressable::FFPressable(
    QWidget *parent, double ringRadius, const QString &name, AsyncAction action, bool showLoadingIndicator)
    : FFPressable(parent, std::make_unique<const kit::IvraPressStyle>(kit::IvraPressStyle { .ringRadius = ringRadius }),
        name, std::move(action), showLoadingIndicator)
{
}

// The base is built first and takes the style by reference, so st is read before it is moved into
// m_st. Moving the pointer leaves the style at the same address.
FFPressable::FFPressable(QWidget *parent, std::unique_ptr<const kit::IvraPressStyle> st, const QString &name,
    AsyncAction action, bool showLoadingIndicator)
    : kit::IvraPressable(parent, *st, name, nullptr)
    , m_st(std::move(st))
    , m_action(new LoadingAction(this, {}, showLoadingIndicator))
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, m_action, &LoadingAction::press);
    connect(this, &IvraPressable::pressChanged, this, qOverload<>(&QWidget::update));
    connect(m_action, &LoadingAction::loadingChanged, this, [this](bool loading) {
        m_spinner->setRunning(loading);
        update();
    });
    setAction(std::move(action));
}

void FFPressable::setAction(AsyncAction action)
{
    // Tested before the move below, which may leave action empty.
    setEnabled(bool(action));
    m_action->setAction(std::move(action));
    update();
}

double FFPressable::spinnerPhase() const
{
    return m_spinner->phase();
}

void FFPressable::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    IvraPressable::enterEvent(event);
}

void FFPressable::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    IvraPressable::leaveEvent(event);
}

} // namespace ivra::kit
