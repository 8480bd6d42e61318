#pragma once

#include <qcoro/qcorotask.h>

class QObject;

namespace ivra {
class Preferences;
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
    static QCoro::Task<> success(Preferences *prefs, const QObject *owner, int delayMs = 1500);

private:
    static inline bool s_inFlight = false;
};

} // namespace ivra::kit
