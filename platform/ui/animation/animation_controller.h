#pragma once

#include "curves.h"

#include <QObject>

#include <optional>

class QWidget;

namespace ivra::ui {

class Ticker;

enum class AnimationStatus {
    Dismissed, // stopped at 0
    Forward, // running towards 1
    Reverse, // running towards 0
    Completed, // stopped at the end of a forward run
};

// Drives a value between 0 and 1 over a duration, on the app clock. The value is computed
// from elapsed time, not from counted frames, so the end of a run lands exactly on its end
// value. Created with a widget (or a child of one) as parent, it follows that widget's ticker
// mode: while an ancestor has it off the run pauses and later resumes where it stopped.
class AnimationController : public QObject {
    Q_OBJECT
public:
    AnimationController(QObject *parent, int durationMs);
    ~AnimationController() override;

    void setDuration(int ms) { m_durationMs = ms; }
    [[nodiscard]] int duration() const { return m_durationMs; }
    // Duration of reverse runs; -1 uses the forward duration.
    void setReverseDuration(int ms) { m_reverseDurationMs = ms; }
    [[nodiscard]] int reverseDuration() const { return m_reverseDurationMs; }

    // Runs to 1 (from `from` when it is 0..1), taking the share of the duration that is left.
    void forward(double from = -1);
    // Runs to 0 (from `from` when it is 0..1), taking the share of the reverse duration left.
    void reverse(double from = -1);
    // Runs forward to target over durationMs (-1: the share of the duration) along curve.
    void animateTo(double target, int durationMs = -1, const Curve &curve = Curves::linear);
    // Runs 0 to 1 without end, starting from the current value; with reverse, back and forth.
    void repeat(bool reverse = false, int periodMs = -1);
    // A repeating run that does not reverse asks for no frames until its next cycle starts, for
    // the rest of a cycle where nothing it drives changes.
    void idleUntilNextCycle();
    // Stops where it is; the status stays as it was.
    void stop();
    // Stops and sets the value to 0.
    void reset();

    [[nodiscard]] double value() const { return m_value; }
    // Stops and jumps to v (clamped to 0..1).
    void setValue(double v);
    [[nodiscard]] bool isAnimating() const;
    [[nodiscard]] AnimationStatus status() const { return m_status; }
    [[nodiscard]] bool isCompleted() const { return m_status == AnimationStatus::Completed; }
    [[nodiscard]] bool isDismissed() const { return m_status == AnimationStatus::Dismissed; }

    // Follows the ticker mode of this widget instead of the parent's.
    void bindTo(QWidget *owner);
    [[nodiscard]] Ticker *ticker() const { return m_ticker; }

Q_SIGNALS:
    void valueChanged(double value);
    void statusChanged(ivra::ui::AnimationStatus status);
    void completed();
    void dismissed();

private:
    struct Run {
        double from = 0;
        double to = 1;
        qint64 durationMs = 0; // interpolating runs
        Curve curve;
        bool repeating = false;
        bool reverseEachCycle = false;
        qint64 periodMs = 0;
        qint64 initialMs = 0; // where in the first cycle a repeating run starts
    };

    void animateInternal(double target, int durationMs, const Curve &curve);
    void startRun(const Run &run, qint64 targetMs);
    void onTick(qint64 elapsedMs);
    void updateValue(double v);
    void updateStatus(AnimationStatus status);

    Ticker *m_ticker;
    int m_durationMs;
    int m_reverseDurationMs = -1;
    double m_value = 0;
    AnimationStatus m_status = AnimationStatus::Dismissed;
    bool m_forward = true; // direction of the latest run
    std::optional<Run> m_run;
};

} // namespace ivra::ui
