/*
 * Keeps the current app state and signals only real changes.
 */
#include "app_lifecycle.h"

namespace ivra::ui {

void AppLifecycle::setState(AppLifecycleState state)
{
    if (state == m_state)
        return;
    // Stored before the signal, so a slot that calls state() already reads the new value.
    m_state = state;
    Q_EMIT stateChanged(state);
}

} // namespace ivra::ui
