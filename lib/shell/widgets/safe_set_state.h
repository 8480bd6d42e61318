#pragma once

#include <QPointer>
#include <QWidget>

#include <utility>

namespace ivra::shell {

// Applies a late state change (after a wait) and repaints, but only while the widget still
// exists; once it is gone nothing happens.
template <typename W, typename Change> void safeSetState(const QPointer<W> &state, Change &&change)
{
    if (!state)
        return;
    std::forward<Change>(change)();
    state->update();
}

} // namespace ivra::shell
