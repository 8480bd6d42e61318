#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

class QLocalServer;
class QLocalSocket;

namespace ivra::host {

// What a later start hands over: each part only when it is an app link or a JSON object, else
// empty (and logged).
struct HandOff {
    QString link;
    QString notification;
};
[[nodiscard]] HandOff readHandOff(const QByteArray &message);

// One running app per user. The first start listens on a local socket in the user's runtime
// folder (only the user may connect); a later start hands its link or notification over and
// ends.
class SingleInstance final : public QObject {
    Q_OBJECT
public:
    enum class Start {
        Primary, // this process is the running app and now receives hand-offs
        HandedOff, // another instance took the link or notification; this process should end
        Alone, // the socket could not be set up; the app runs without hand-offs
    };

    SingleInstance(QString socketPath, QObject *parent);

    Start start(const QString &link, const QString &notification);

    // <runtime folder>/ivraai.socket: the runtime folder is private to the user.
    [[nodiscard]] static QString defaultSocketPath();

Q_SIGNALS:
    void linkReceived(const QString &url);
    void notificationReceived(const QString &json);

private:
    bool handOff(const QString &link, const QString &notification) const;
    void acceptConnections();
    void readMessage(QLocalSocket *socket);

    QString m_socketPath;
    QLocalServer *m_server;
};

} // namespace ivra::host
