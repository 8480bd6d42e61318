#pragma once

#include <QObject>
#include <QTcpServer>
#include <QUrl>
#include <QUrlQuery>

#include <qcoro/qcorotask.h>

#include <optional>

class QTcpSocket;

namespace ivra::firebase {

// The browser's way back to the app after signing in (a loopback redirect for native apps): a
// listener on 127.0.0.1 on a free port that takes one request to its path, answers it with a
// page saying the browser can be closed, and closes. Requests to any other path get a 404 and
// are not taken.
class LoopbackRedirect final : public QObject {
    Q_OBJECT
public:
    explicit LoopbackRedirect(QObject *parent = nullptr);
    ~LoopbackRedirect() override;

    // False when no port could be had.
    [[nodiscard]] bool listen();
    [[nodiscard]] bool isListening() const { return m_server.isListening(); }
    // http://127.0.0.1:<port>/callback
    [[nodiscard]] QUrl redirectUri() const;

    // The query of the redirect; none when timeoutMs pass first on the app's clock or the
    // listener is closed. The listener is closed when this returns.
    [[nodiscard]] QCoro::Task<std::optional<QUrlQuery>> wait(int timeoutMs);
    void close();

Q_SIGNALS:
    void finished();

private:
    void accept();
    void read(QTcpSocket *socket);

    QTcpServer m_server;
    std::optional<QUrlQuery> m_query;
    bool m_finished = false;
};

// The query of a request's head (at most LoopbackRedirect's cap of bytes) when it is a GET of
// the redirect's path; none for any other request.
[[nodiscard]] std::optional<QUrlQuery> redirectQuery(const QByteArray &head);

} // namespace ivra::firebase
