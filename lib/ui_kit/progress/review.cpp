#include "review.h"

#include <ui/device/device.h>

#include <core/clock.h>
#include <core/owned_delay.h>
#include <core/preferences.h>

#include <QPointer>
#include <ui_kit/ui_kit_log.h>

namespace ivra::kit {

QCoro::Task<> IvraReview::success(Services services, const QObject *owner, int delayMs)
{
    const QPointer<const QObject> alive(owner);
    const QPointer<Preferences> prefs(services.prefs);
    ui::Device &device = *services.device;
    if (s_inFlight)
        co_return;
    s_inFlight = true;
    struct ClearOnExit {
        ~ClearOnExit() { s_inFlight = false; }
    } clearOnExit;

    const QString key = QString::fromLatin1(kLastAskedKey);
    const std::optional<qint64> last = prefs->getInt(key);
    // Read before the delay: the stored time is when the success happened.
    const qint64 now = services.clock->nowMicros() / 1000;
    if (last && now - *last < kMinGapMs)
        co_return;
    if (!co_await device.storeReview().isAvailable())
        co_return;
    co_await delay(delayMs, alive.data());
    if (!alive || !prefs)
        co_return;
    // A prompt over another app, or while ours is not in front, would be refused or confusing.
    if (device.lifecycle().state() != ui::AppLifecycleState::Resumed)
        co_return;
    prefs->setInt(key, now);
    const Result<void> requested = co_await device.storeReview().requestReview();
    if (!requested.ok())
        log(lcUiKit(), QStringLiteral("IvraReview: ") + requested.error().toString());
}

} // namespace ivra::kit
