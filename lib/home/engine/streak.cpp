#include "streak.h"

#include "home_store.h"
#include "home_widgets.h"

#include <backend/auth/session.h>
#include <base/app_state.h>

#include <core/clock.h>
#include <core/preferences.h>

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <cmath>
#include <home/engine/home_log.h>
#include <memory>

namespace ivra::home {

namespace {

constexpr qint64 kMicrosPerDay = 86'400'000'000LL;

// The one markVisit in flight: later callers wait on done() and read the result.
struct SharedVisit {
    bool done = false;
    std::optional<qint64> result;
    ChangeNotifier finished;
};

std::shared_ptr<SharedVisit> g_running;
std::optional<QString> g_lastKey;

// A caller without a context counts as mounted; one whose context is gone does not.
class Mounted {
public:
    explicit Mounted(QObject *context)
        : m_context(context)
        , m_hadContext(context != nullptr)
    {
    }
    [[nodiscard]] bool operator()() const { return !m_hadContext || m_context; }

private:
    QPointer<QObject> m_context;
    bool m_hadContext;
};

QString dayKey(const QString &uid, const QDateTime &now)
{
    const QDate date = now.date();
    return uid + u'|' + QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// "streak" may be stored as any number; a fraction counts by its whole part.
qint64 storedStreak(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return qint64(std::trunc(value.toDouble()));
    return 0;
}

// The local day the count of completed items belongs to. A new day clears the count here too,
// so it does not carry over when the store cannot be reached to say that a day has passed. A
// clock set back clears nothing.
void resetCountOnNewLocalDay(const HomeServices &services, const QDate &today)
{
    Preferences &prefs = services.prefs;
    const QString key = QString::fromLatin1(IvraStreak::kCountDayKey);
    const QDate kept = QDate::fromString(prefs.getString(key).value_or(QString()), Qt::ISODate);
    if (kept.isValid() && today <= kept)
        return;
    if (kept.isValid())
        services.state.setTodaysCompleted(0);
    prefs.setString(key, today.toString(Qt::ISODate));
}

QCoro::Task<std::optional<qint64>> recordVisit(Mounted mounted, HomeServices services)
{
    const QString uid = services.session.uid();
    if (uid.isEmpty())
        co_return std::nullopt;
    const QDateTime now = services.clock.now();
    resetCountOnNewLocalDay(services, now.date());
    const QString key = dayKey(uid, now);
    if (key == g_lastKey) {
        if (mounted()) {
            WidgetSyncOptions unchanged;
            co_await IvraHomeWidgets::sync(services, std::move(unchanged));
        }
        co_return std::nullopt;
    }

    // Arguments go in as named, moved values: GCC 12 destroys temporaries of a co_await
    // expression twice.
    QString reader = uid;
    const Result<firebase::DocumentSnapshot> read = co_await services.store.readUser(std::move(reader));
    if (!read) {
        log(lcHome(), QStringLiteral("streak: ") + read.error().toString());
        co_return std::nullopt;
    }
    if (!read->exists || services.session.uid() != uid)
        co_return std::nullopt;
    const qint64 streak = storedStreak(read->data.value(QStringLiteral("streak")));
    const Value lastValue = read->data.value(QStringLiteral("lastVisit"));
    const std::optional<QDateTime> last
        = lastValue.isTimestamp() ? std::optional(lastValue.toTimestamp().toDateTime().toLocalTime()) : std::nullopt;
    const qint64 newStreak = IvraStreak::next(streak, last, now);
    const bool newDay = !last || IvraStreak::daysBetween(*last, now) >= 1;

    ValueMap visit;
    visit.insert(QStringLiteral("streak"), newStreak);
    visit.insert(QStringLiteral("lastVisit"), Timestamp { services.clock.nowMicros() });
    QString writer = uid;
    const Result<void> updated = co_await services.store.updateUser(std::move(writer), std::move(visit));
    if (!updated) {
        log(lcHome(), QStringLiteral("streak: ") + updated.error().toString());
        co_return std::nullopt;
    }
    g_lastKey = key;
    // The day count and the widgets belong to whoever is signed in now.
    if (services.session.uid() != uid)
        co_return std::nullopt;
    if (newDay)
        services.state.setTodaysCompleted(0);
    IvraStreak::changed().setValue(IvraStreak::changed().value() + 1);
    if (mounted()) {
        WidgetSyncOptions recorded;
        recorded.streak = newStreak;
        recorded.lastVisit = now;
        co_await IvraHomeWidgets::sync(services, std::move(recorded));
    }
    co_return newStreak;
}

QCoro::Task<> runVisit(std::shared_ptr<SharedVisit> visit, Mounted mounted, HomeServices services)
{
    visit->result = co_await recordVisit(std::move(mounted), services);
    visit->done = true;
    if (g_running == visit)
        g_running.reset();
    visit->finished.notifyListeners();
}

} // namespace

QCoro::Task<std::optional<qint64>> IvraStreak::markVisit(QObject *context, HomeServices services)
{
    std::shared_ptr<SharedVisit> visit = g_running;
    if (!visit) {
        visit = std::make_shared<SharedVisit>();
        g_running = visit;
        runVisit(visit, Mounted(context), services);
    }
    if (!visit->done)
        co_await qCoro(&visit->finished, &ChangeNotifier::changed);
    co_return visit->result;
}

qint64 IvraStreak::next(qint64 streak, const std::optional<QDateTime> &last, const QDateTime &now)
{
    const qint64 s = qMax<qint64>(streak, 1);
    if (!last)
        return 1;
    const qint64 days = daysBetween(last->toLocalTime(), now);
    if (days <= 0)
        return s;
    return days == 1 ? s + 1 : 1;
}

qint64 IvraStreak::daysBetween(const QDateTime &a, const QDateTime &b)
{
    // Midnight UTC of each calendar date, so a daylight-saving change between them counts nothing.
    const auto midnight
        = [](const QDate &date) { return QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch() * 1000; };
    return (midnight(b.date()) - midnight(a.date())) / kMicrosPerDay;
}

ValueNotifier<qint64> &IvraStreak::changed()
{
    static ValueNotifier<qint64> notifier(0);
    return notifier;
}

void IvraStreak::resetDayKey()
{
    g_lastKey.reset();
}

} // namespace ivra::home
