#pragma once

#include <QObject>

namespace ivra::ui {

enum class AppLifecycleState { Resumed, Inactive, Hidden, Paused };

// Whether the app is in the foreground; stateChanged fires on every change.
class AppLifecycle : public QObject {
    Q_OBJECT
public:
    [[nodiscard]] AppLifecycleState state() const { return m_state; }

Q_SIGNALS:
    void stateChanged(ivra::ui::AppLifecycleState state);

protected:
    explicit AppLifecycle(AppLifecycleState initial)
        : m_state(initial)
    {
    }
    void setState(AppLifecycleState state);

private:
    AppLifecycleState m_state;
};

} // namespace ivra::ui
