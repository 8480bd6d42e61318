#pragma once

#include <qcoro/qcorotask.h>

class QObject;

namespace ivra {
class Clock;
class Preferences;
} // namespace ivra
namespace ivra::ui {
class Device;
}

namespace ivra::kit {

// Asks the store for its review prompt after a moment of success, at most once in 120 days, as
// kept in the preferences it is given.
class IvraReview {
public:
    static constexpr char kLastAskedKey[] = "ivra_review_last_asked";
    static constexpr qint64 kMinGapMs = 120LL * 86'400'000LL;

    // Never fails towards the caller; a success arriving while another waits is dropped. The
    // prompt belongs to the owner's moment: it is dropped when the owner goes during the delay.
    // What it reads and asks: the stored time, now, the store's prompt and the app's state.
    struct Services {
        Preferences *prefs;
        const Clock *clock;
        ui::Device *device;
    };

    static QCoro::Task<> success(Services services, const QObject *owner, int delayMs = 1500);

private:
    static inline bool s_inFlight = false;
};

} // namespace ivra::kit
