#pragma once

#include <QPointer>

namespace ivra::kit {

// Holds an owner in a busy state while a coroutine runs and puts it back to idle on every way
// out, early returns included. The owner may close while the coroutine waits: then it is left
// alone, so the scope never touches a destroyed widget.
template <typename Owner, typename State> class [[nodiscard]] BusyScope {
public:
    using Setter = void (Owner::*)(State);

    BusyScope(Owner *owner, Setter set, State busy, State idle = State {})
        : m_owner(owner)
        , m_set(set)
        , m_idle(idle)
    {
        (owner->*set)(busy);
    }
    ~BusyScope()
    {
        if (m_owner && m_restore)
            (m_owner.data()->*m_set)(m_idle);
    }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

    // Leaves the busy state in place: the owner is on its way out and must stay untouchable.
    void keep() { m_restore = false; }

private:
    QPointer<Owner> m_owner;
    Setter m_set;
    State m_idle;
    bool m_restore = true;
};

} // namespace ivra::kit
