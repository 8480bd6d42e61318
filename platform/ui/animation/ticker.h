#pragma once

#include "settle_hold.h"

#include <QObject>
#include <QPointer>

#include <optional>

class QWidget;

namespace ivra::ui {

// Calls back once per frame (16 ms of the app clock, from the shared frame driver) while
// active. Elapsed time runs only while the ticker is active and not muted, so a ticker paused by
// ticker mode resumes where it stopped.
class Ticker final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    // Binds to the nearest widget among parent and its ancestors, if any.
    explicit Ticker(QObject *parent);
    ~Ticker() override;

    // Follows the ticker mode of this widget's subtree from now on.
    void bindTo(QWidget *owner);
    [[nodiscard]] QWidget *owner() const;

    void start(); // elapsed time restarts at 0
    void stop();
    // A frame lands exactly on this elapsed time, so a finite animation ends on its last value
    // instead of a frame boundary; -1 for none.
    void setTargetMs(qint64 elapsedMs) { m_targetMs = elapsedMs; }
    // Nothing it drives changes before this elapsed time: it skips the frames until then, and the
    // frame driver sleeps through them when no other ticker needs one. Start and stop clear it.
    void idleUntil(qint64 elapsedMs);

    [[nodiscard]] bool isActive() const { return m_active; } // started, muted or not
    [[nodiscard]] bool isMuted() const { return m_muted; }
    [[nodiscard]] bool isTicking() const { return m_active && !m_muted; }
    [[nodiscard]] qint64 elapsedMs() const;
    // Clock time at which elapsed time reaches the target; -1 when there is none ahead.
    [[nodiscard]] qint64 targetDueMs() const;
    // Clock time at which its idle stretch ends; -1 when it is not idle.
    [[nodiscard]] qint64 idleDueMs() const;

Q_SIGNALS:
    void tick(qint64 elapsedMs);

private:
    friend class TickerMode;
    friend class FrameDriver;
    void refreshMode();
    void setMuted(bool muted);
    void onFrame();

    QPointer<QWidget> m_owner;
    bool m_active = false;
    bool m_muted = false;
    qint64 m_bankedMs = 0; // elapsed before the latest resume
    qint64 m_resumedAt = 0; // clock time of the latest start or resume
    qint64 m_targetMs = -1;
    qint64 m_idleUntilMs = -1;
    std::optional<SettleHold> m_settling; // while a run that ends is active
};

} // namespace ivra::ui
