/*
 * Takes the starting state from Qt's current application state, then maps each later change
 * through the same function into setState, which drops repeats.
 */
#include "desktop_app_lifecycle.h"

#include <QGuiApplication>

namespace ivra::ui {

DesktopAppLifecycle::DesktopAppLifecycle()
    : AppLifecycle(fromQt(QGuiApplication::applicationState()))
{
    // Passing this as the context object ends the connection when the lifecycle is destroyed, so
    // the lambda cannot run on a dead object.
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
        [this](Qt::ApplicationState state) { setState(fromQt(state)); });
}

AppLifecycleState DesktopAppLifecycle::fromQt(Qt::ApplicationState state)
{
    switch (state) {
    case Qt::ApplicationActive:
        return AppLifecycleState::Resumed;
    case Qt::ApplicationInactive:
        return AppLifecycleState::Inactive;
    case Qt::ApplicationHidden:
        return AppLifecycleState::Hidden;
    case Qt::ApplicationSuspended:
        return AppLifecycleState::Paused;
    }
    // Reached only by a value outside the four cases above.
    return AppLifecycleState::Inactive;
}

} // namespace ivra::ui
