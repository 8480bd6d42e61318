/*
 * Lets a later start of the app pass its link or notification to the one already running, over a
 * local socket. start() first tries to send and listens only when nobody answers. On the listening
 * side a connection goes from acceptConnections to readMessage, and readHandOff checks its content
 * before the signals go out. Both sides rely on the same form: one JSON object on one line, ended
 * by a newline.
 */
#include "single_instance.h"
#include "host_log.h"

#include "host_args.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace ivra::host {

namespace {

// Applies to each wait in handOff separately, so a peer that connects but then stalls can hold up
// a start for about three times this long.
constexpr int kHandOffWaitMs = 2000;
// A link or a notification is small; anything larger is not from our own host.
constexpr qint64 kMaxMessageBytes = 1 << 20;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_server(new QLocalServer(this))
{
    // Limits the socket to the current user; it has to be set before listen() to take effect.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

QString SingleInstance::defaultSocketPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/ivraai.socket");
}

SingleInstance::Start SingleInstance::start(const QString &link, const QString &notification)
{
    // Asking first matters: listening with access options replaces an existing socket file,
    // which would cut off the running instance.
    if (handOff(link, notification))
        return Start::HandedOff;
    // Nobody answered, so any socket file left is from an instance that crashed.
    QLocalServer::removeServer(m_socketPath);
    if (m_server->listen(m_socketPath))
        return Start::Primary;
    log(lcHost(), QStringLiteral("Single instance unavailable: ") + m_server->errorString());
    // The app still runs in this case, but later starts cannot reach it.
    return Start::Alone;
}

bool SingleInstance::handOff(const QString &link, const QString &notification) const
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(kHandOffWaitMs))
        return false;
    // Empty fields are left out, so a start without arguments sends "{}", for which the receiver
    // emits no signal.
    QJsonObject message;
    if (!link.isEmpty())
        message.insert(QStringLiteral("link"), link);
    if (!notification.isEmpty())
        message.insert(QStringLiteral("notification"), notification);
    // Compact JSON escapes line breaks inside strings, so the newline added here is the only one
    // and marks the end of the message.
    socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    socket.waitForBytesWritten(kHandOffWaitMs);
    socket.disconnectFromServer();
    // The disconnect may already be complete, and waiting on an unconnected socket would only
    // bring a warning.
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kHandOffWaitMs);
    return true;
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] { readMessage(socket); });
        // The socket belongs to the server, so without this it would stay in memory until the
        // server is destroyed.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    // A message may arrive in pieces: until its newline is there, return and wait for the next
    // readyRead. More than 1048576 bytes without a newline end the connection.
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxMessageBytes)
            socket->abort();
        return;
    }
    const QByteArray message = socket->readLine(kMaxMessageBytes);
    // One message per connection; the sender is waiting for this disconnect.
    socket->disconnectFromServer();
    const HandOff handOff = readHandOff(message);
    if (!handOff.link.isEmpty())
        Q_EMIT linkReceived(handOff.link);
    if (!handOff.notification.isEmpty())
        Q_EMIT notificationReceived(handOff.notification);
}

HandOff readHandOff(const QByteArray &message)
{
    // Malformed text gives a null document and so an empty object, and a field that is not a
    // string reads as empty. Either way nothing is handed on.
    const QJsonObject fields = QJsonDocument::fromJson(message).object();
    // The sender is another start of ours, but the message is still checked like any input.
    HandOff handOff;
    const QString link = fields.value(QStringLiteral("link")).toString();
    if (!link.isEmpty()) {
        // Link and notification are judged separately, so a refused link does not drop a good
        // notification.
        if (locationFromLink(link))
            handOff.link = link;
        else
            log(lcHost(), QStringLiteral("Ignored a handed-over link that is not an app link"));
    }
    const QString notification = fields.value(QStringLiteral("notification")).toString();
    if (!notification.isEmpty()) {
        if (checkNotification(notification))
            handOff.notification = notification;
        else
            log(lcHost(), QStringLiteral("Ignored a handed-over notification that is not a JSON object"));
    }
    return handOff;
}

} // namespace ivra::host
