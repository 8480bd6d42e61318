#include "saved_lessons.h"

#include <firebase/firebase_app.h>
#include <firebase/functions.h>

#include <cmath>

namespace ivra::home {

namespace {

constexpr int kSessionsTimeoutMs = 25000;

SavedLessonsSource &source()
{
    static SavedLessonsSource current;
    return current;
}

QString textOf(const Value &value, const QString &missing)
{
    if (value.isNull())
        return missing;
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    return value.toJsonText();
}

QCoro::Task<Result<std::vector<HomeLesson>>> askService()
{
    // Pages built without a cloud project (tests of other screens) have no service to ask.
    if (!firebase::FirebaseApp::isInitialized())
        co_return Error { QStringLiteral("unavailable"), QStringLiteral("no cloud project"), {} };
    const firebase::HttpsCallable callable
        = firebase::Functions::instance(QString::fromLatin1(firebase::Functions::kDefaultRegion))
              .httpsCallable(QStringLiteral("whiteboardSessions"), { .timeoutMs = kSessionsTimeoutMs });
    const Value request(ValueMap { { QStringLiteral("action"), QStringLiteral("list") } });
    const Result<Value> answer = co_await callable.call(request);
    if (!answer)
        co_return answer.error();
    if (answer->toMap().value(QStringLiteral("ok")) != Value(true))
        co_return Error { QStringLiteral("unknown_error"), QStringLiteral("the sessions list failed"), {} };
    co_return savedLessonsFrom(*answer);
}

} // namespace

std::vector<HomeLesson> savedLessonsFrom(const Value &answer)
{
    std::vector<HomeLesson> lessons;
    for (const Value &entry : answer.toMap().value(QStringLiteral("sessions")).toList()) {
        if (!entry.isMap())
            continue;
        const ValueMap &map = entry.toMap();
        const Value updated = map.value(QStringLiteral("updatedAt"));
        const qint64 ms = updated.isNumber() && std::isfinite(updated.toDouble()) ? qint64(updated.toDouble()) : 0;
        lessons.push_back({ textOf(map.value(QStringLiteral("id")), QStringLiteral("null")),
            textOf(map.value(QStringLiteral("title")), QString()), QDateTime::fromMSecsSinceEpoch(ms).toLocalTime() });
    }
    return lessons;
}

QCoro::Task<Result<std::vector<HomeLesson>>> loadSavedLessons()
{
    if (source())
        co_return co_await source()();
    co_return co_await askService();
}

void setSavedLessonsSource(SavedLessonsSource source_)
{
    source() = std::move(source_);
}

} // namespace ivra::home
