#pragma once

#include "clock.h"

#include <QAnimationDriver>

namespace ivra {

// Qt's animation timer on an installed clock: while it runs, Qt's animations (and the frame driver
// riding them) advance every 16 ms of clock(), so under a fake clock they move in virtual time.
// setClock installs one for any clock but the system's, whose frames come from Qt's own driver.
class ClockAnimationDriver final : public QAnimationDriver {
    Q_OBJECT
public:
    static constexpr int kFrameMs = 16;

    ClockAnimationDriver();

    [[nodiscard]] qint64 elapsed() const override;

protected:
    void start() override;
    void stop() override;

private:
    Timer m_frame;
    qint64 m_startMs = 0;
};

} // namespace ivra
