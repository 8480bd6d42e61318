#pragma once

#include <QObject>

namespace ivra::ui {
class Haptics;
}

namespace ivra {
class Timer;
}

namespace ivra::kit {

// A decorative percentage that climbs in four phases of different pace to 99 and stays there,
// with a light haptic as it leaves 10, 25, 45 and 60. It belongs to its page: when the page
// goes, the counter and its haptics stop with it.
class StagedCounter final : public QObject {
    Q_OBJECT
public:
    static constexpr int kEnd = 99;

    // haptics feels the four steps; nullptr: not felt.
    StagedCounter(QObject *parent, ui::Haptics *haptics);

    void start();
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] bool isRunning() const;

    // The wait before the step that leaves value; 0 once the counter has reached its end.
    [[nodiscard]] static int stepMs(int value);

Q_SIGNALS:
    void changed(int value);

private:
    void step();

    ui::Haptics *m_haptics;
    Timer *m_timer;
    int m_value = 0;
};

} // namespace ivra::kit
