/*
 * Keeps a device token in memory backed by a file, and routes tapped notifications either into a
 * one-time slot or onto a stream. getToken() tries memory, then the file, then makes a new token,
 * while refreshToken() makes a new one each time and announces it. deliverOpened() and
 * getInitialMessage() share a flag that decides where a launch tap goes.
 */
#include "messaging.h"

#include "base64_url.h"
#include "firebase_app.h"
#include "private_file.h"
#include "ready_task.h"

#include <core/preferences.h>

#include <QFile>
#include <QUuid>
#include <firebase/firebase_log.h>

namespace ivra::firebase {

namespace {
constexpr int kTokenBytes = 32;
} // namespace

QString authorizationStatusName(AuthorizationStatus status)
{
    switch (status) {
    case AuthorizationStatus::authorized:
        return QStringLiteral("authorized");
    case AuthorizationStatus::denied:
        return QStringLiteral("denied");
    case AuthorizationStatus::notDetermined:
        return QStringLiteral("notDetermined");
    case AuthorizationStatus::provisional:
        return QStringLiteral("provisional");
    }
    return {};
}

Messaging::Messaging(const QString &projectDir, QObject *parent)
    : QObject(parent)
    , m_projectDir(projectDir)
{
}

Messaging &Messaging::instance()
{
    return FirebaseApp::instance().messaging();
}

QString Messaging::tokenPath() const
{
    return m_projectDir + QStringLiteral("/messaging_token");
}

QCoro::Task<AuthorizationStatus> Messaging::requestPermission() const
{
    const bool enabled = Preferences::instance().getBool(QString::fromLatin1(kEnabledPreference)).value_or(true);
    return readyTask(enabled ? AuthorizationStatus::authorized : AuthorizationStatus::denied);
}

QCoro::Task<Result<QString>> Messaging::getToken()
{
    // A stored token loses the whitespace around it; an unreadable or blank file falls through to
    // making a new token.
    if (m_token.isEmpty() && QFile::exists(tokenPath())) {
        if (auto stored = readPrivateFile(tokenPath()); stored && !stored->trimmed().isEmpty())
            m_token = QString::fromLatin1(stored->trimmed());
    }
    if (!m_token.isEmpty())
        return readyTask(Result<QString>(m_token));
    const QString fresh = QString::fromLatin1(secureRandomBytes(kTokenBytes).toBase64(kBase64Url));
    if (auto written = writePrivateFile(tokenPath(), fresh.toLatin1()); !written)
        return readyTask(Result<QString>(written.error()));
    // Memory takes the token only after the write succeeded, so after a failed write the next call
    // tries again.
    m_token = fresh;
    return readyTask(Result<QString>(m_token));
}

Result<QString> Messaging::refreshToken()
{
    const QString fresh = QString::fromLatin1(secureRandomBytes(kTokenBytes).toBase64(kBase64Url));
    if (auto written = writePrivateFile(tokenPath(), fresh.toLatin1()); !written)
        return written.error();
    // A failed write has already returned, so the old token stays in use and listeners hear only
    // of one that was stored.
    m_token = fresh;
    m_tokenRefresh.add(m_token);
    return m_token;
}

QCoro::Task<std::optional<RemoteMessage>> Messaging::getInitialMessage()
{
    // Set even when no message was waiting: a launch tap that arrives after this goes to
    // onMessageOpenedApp() instead.
    m_initialMessageTaken = true;
    return readyTask(std::exchange(m_initialMessage, std::nullopt));
}

bool Messaging::deliverOpened(const QString &json, bool atLaunch)
{
    const std::optional<Value> parsed = Value::parseJson(json);
    if (!parsed || !parsed->isMap()) {
        log(lcFirebase(), QStringLiteral("Ignored a notification tap whose data is not a JSON object"));
        return false;
    }
    RemoteMessage message;
    for (const auto &[key, value] : parsed->toMap()) {
        // Strings pass unchanged and other values become their JSON text, so the number 5 is kept
        // as "5".
        const QString text = value.isString() ? value.toString() : value.toJsonText();
        if (key == u"messageId")
            message.messageId = text;
        else
            message.data.insert(key, text);
    }
    if (message.messageId.isEmpty())
        message.messageId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // A second launch tap before the first is asked for replaces it.
    if (atLaunch && !m_initialMessageTaken)
        m_initialMessage = message;
    else
        m_opened.add(message);
    return true;
}

} // namespace ivra::firebase
