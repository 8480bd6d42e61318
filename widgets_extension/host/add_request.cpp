/*
 * Carries a request for one more widget from a second start of the program to the one already
 * running, over a local socket. The sender writes a single text line, and the server puts its
 * words through parseWidgetChoice(), the same check the command line arguments pass, before it
 * emits addRequested. Sending blocks for a limited time, while the server works from socket
 * signals and needs a running event loop.
 */
#include "add_request.h"
#include "widgets_log.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace ivra::widgets {

namespace {

constexpr int kConnectMs = 2000;
constexpr qsizetype kMaxLine = 200;

// The closing newline is needed: the server does not touch a line until it is complete.
QByteArray requestLine(const WidgetChoice &request)
{
    return "add " + ivraWidgetKind(request.kind).word.toUtf8() + ' ' + ivraFamilyName(request.family).toUtf8() + '\n';
}

} // namespace

std::variant<WidgetChoice, QString> parseWidgetChoice(const QString &kindName, const QString &familyName)
{
    const IvraWidgetKind *kind = ivraWidgetKindNamed(kindName);
    if (!kind)
        return QStringLiteral("Unknown widget kind: %1 (streak, study, card or snap)").arg(kindName);
    const std::optional<IvraFamily> family = ivraFamilyNamed(familyName);
    // The kind is settled first because this message lists that kind's own families. An unknown
    // family and one the kind does not offer get the same answer.
    if (!family || !kind->families.contains(*family)) {
        QStringList offered;
        for (IvraFamily f : kind->families)
            offered << ivraFamilyName(f);
        return QStringLiteral("The %1 widget comes in: %2").arg(kind->word, offered.join(QStringLiteral(", ")));
    }
    return WidgetChoice { kind->id, *family };
}

std::variant<WidgetChoice, QString> parseAddArgs(const QStringList &args)
{
    // Everything after "--add" counts, so a further option behind the two names is refused as
    // well.
    if (args.size() != 2)
        return QStringLiteral("Usage: ivra-widgets --add KIND FAMILY");
    return parseWidgetChoice(args[0], args[1]);
}

QString runtimeFile(const QString &name)
{
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + u'/' + name;
}

QString addRequestSocketPath()
{
    return runtimeFile(QStringLiteral("ivraai-widgets.socket"));
}

bool sendAddRequest(const QString &socketPath, const WidgetChoice &request)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(kConnectMs))
        return false;
    socket.write(requestLine(request));
    // True means the line was handed to the socket. The server sends no answer, so a request it
    // drops still counts as sent. Together with the connection, the waits can take up to four
    // seconds.
    const bool written = socket.waitForBytesWritten(kConnectMs);
    socket.disconnectFromServer();
    return written;
}

AddRequestServer::AddRequestServer(QString socketPath, QObject *parent)
    : QObject(parent)
    , m_socketPath(std::move(socketPath))
    , m_server(new QLocalServer(this))
{
    // This has to be set before listen(), which creates the socket with these access rights.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &AddRequestServer::accept);
}

bool AddRequestServer::listen()
{
    // A socket file left by a program that crashed would make listen() fail.
    QLocalServer::removeServer(m_socketPath);
    if (m_server->listen(m_socketPath))
        return true;
    log(lcWidgets(),
        QStringLiteral("widgets: cannot take add requests at %1: %2").arg(m_socketPath, m_server->errorString()));
    return false;
}

void AddRequestServer::accept()
{
    // One signal can stand for several waiting connections, so all of them are taken.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // Data may arrive in pieces or several lines at once: an unfinished line stays
            // buffered until the next readyRead.
            while (socket->canReadLine()) {
                // Trimming removes the newline. The split is on single spaces, so a doubled space
                // yields an empty fourth word and the line is dropped.
                const QStringList words = QString::fromUtf8(socket->readLine(kMaxLine)).trimmed().split(u' ');
                const auto parsed = words.size() == 3 && words[0] == u"add"
                    ? parseWidgetChoice(words[1], words[2])
                    : std::variant<WidgetChoice, QString>(QStringLiteral("not an add request"));
                if (const auto *request = std::get_if<WidgetChoice>(&parsed))
                    Q_EMIT addRequested(*request);
                else
                    log(lcWidgets(), QStringLiteral("widgets: add request dropped: ") + std::get<QString>(parsed));
            }
            // Only an unfinished line can be left here. Beyond 200 bytes the connection is cut, so
            // the buffer does not keep growing.
            if (socket->bytesAvailable() > kMaxLine)
                socket->abort();
        });
    }
}

} // namespace ivra::widgets
