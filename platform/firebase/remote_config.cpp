/*
 * Answers typed reads from the defaults map through one text form: getString() renders the stored
 * value, and the bool, integer and double getters parse that text. setDefaults() replaces the
 * whole map, so earlier keys that are not given again are gone.
 */
#include "remote_config.h"

#include "firebase_app.h"
#include "ready_task.h"

#include <core/number_text.h>

#include <QStringList>

namespace ivra::firebase {

RemoteConfig &RemoteConfig::instance()
{
    return FirebaseApp::instance().remoteConfig();
}

QCoro::Task<Result<void>> RemoteConfig::setConfigSettings(RemoteConfigSettings settings)
{
    m_settings = settings;
    return readyTask(Result<void>());
}

QCoro::Task<Result<void>> RemoteConfig::setDefaults(ValueMap defaults)
{
    m_defaults = std::move(defaults);
    return readyTask(Result<void>());
}

QCoro::Task<Result<bool>> RemoteConfig::fetchAndActivate()
{
    return readyTask(Result<bool>(false));
}

QString RemoteConfig::getString(const QString &key) const
{
    // A missing key ends as empty text, which getBool() reads as false and the number getters as
    // 0.
    const Value value = m_defaults.value(key);
    switch (value.type()) {
    case Value::Type::Null:
        return {};
    case Value::Type::String:
        return value.toString();
    case Value::Type::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Type::Int:
        return QString::number(value.toInt());
    case Value::Type::Double:
        return numberText(value.toDouble());
    default:
        return value.toJsonText();
    }
}

bool RemoteConfig::getBool(const QString &key) const
{
    static const QStringList kTrueTexts = { QStringLiteral("1"), QStringLiteral("true"), QStringLiteral("t"),
        QStringLiteral("yes"), QStringLiteral("y"), QStringLiteral("on") };
    // Lower-casing lets "TRUE" and "Yes" match; a stored integer 1 is also true because it becomes
    // "1" first.
    return kTrueTexts.contains(getString(key).toLower());
}

qint64 RemoteConfig::getInt(const QString &key) const
{
    // The text "2.5" does not parse as an integer, so it reads 0 rather than 2.
    return getString(key).toLongLong();
}

double RemoteConfig::getDouble(const QString &key) const
{
    return getString(key).toDouble();
}

} // namespace ivra::firebase
