/*
 * Wraps a page in a widget that fills the navigator and runs its enter and exit transitions. The
 * navigator calls enter() after a push, and deactivate() then leave() on a pop. The animation's
 * completed signal reports the entry to the navigator, and its dismissed signal deletes a route
 * that is no longer active.
 */
#include "route.h"

#include "navigator.h"

#include <ui/animation/animation_controller.h>
#include <ui/layout/visual_parent.h>
#include <ui/paint/picture_run.h>

#include <QVBoxLayout>

namespace ivra::ui {

// The animation reads its duration from m_options, so m_options has to stay declared before
// m_animation in the class.
Route::Route(Navigator *navigator, QWidget *page, RouteOptions options)
    : QWidget(navigator)
    , m_navigator(navigator)
    , m_page(page)
    , m_options(std::move(options))
    , m_animation(new AnimationController(this, m_options.transition.durationMs))
{
    setFocusPolicy(Qt::ClickFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (page)
        layout->addWidget(page);
    m_animation->setReverseDuration(m_options.transition.reverseDurationMs);
    connect(m_animation, &AnimationController::valueChanged, this, &Route::applyAnimation);
    // m_entered is set before the navigator is told, because its updateVisibility reads it to
    // decide whether the routes below are covered.
    connect(m_animation, &AnimationController::completed, this, [this] {
        m_entered = true;
        applyAnimation(1.0);
        m_navigator->routeEntered(this);
    });
    connect(m_animation, &AnimationController::dismissed, this, [this] {
        if (m_active)
            return;
        hide();
        deleteLater();
    });
}

Route::~Route()
{
    m_completer->complete(Value());
}

Route *Route::of(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = visualParent(w)) {
        if (auto *route = qobject_cast<const Route *>(w))
            return const_cast<Route *>(route);
    }
    return nullptr;
}

bool Route::isCurrent() const
{
    return m_active && m_navigator->currentRoute() == this;
}

double Route::animationValue() const
{
    return m_animation->value();
}

void Route::enter()
{
    // A duration of 0 jumps to the end whatever the kind.
    if (m_options.transition.kind == RouteTransition::Kind::None || m_options.transition.durationMs <= 0) {
        m_animation->setValue(1.0);
        return;
    }
    applyAnimation(0.0); // hidden from the first paint, not from the first tick
    m_animation->forward();
}

void Route::leave()
{
    // A route removed before its first frame is already at 0 and would never report dismissed.
    if (m_options.transition.kind == RouteTransition::Kind::None || m_animation->value() <= 0.0) {
        m_animation->stop();
        hide();
        deleteLater();
        return;
    }
    m_animation->reverse();
}

void Route::deactivate(Value result)
{
    // Cleared before completing, so code that runs on the result already sees the route as
    // inactive.
    m_active = false;
    m_completer->complete(std::move(result));
}

void Route::applyAnimation(double value)
{
    Q_EMIT animationChanged(value);
    // For a Custom transition the signal above is all that happens; the page moves itself.
    if (m_options.transition.kind != RouteTransition::Kind::Fade)
        return;
    // It paints a picture of itself while it fades; at 1 it paints itself as it is.
    PictureRun::setLook(this, this, { .opacity = value });
}

} // namespace ivra::ui
