#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <functional>
#include <optional>
#include <utility>

class QTcpSocket;

namespace ivra::test {

using RawHeaders = QList<std::pair<QByteArray, QByteArray>>;

// One HTTP request as it came over the wire.
struct LocalHttpRequest {
    QByteArray method;
    QByteArray path; // with the query, as sent
    RawHeaders headers;
    QByteArray body;

    // The first header of that name (any case), empty when absent.
    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

// One request waiting for its answer. The handler answers at once, or keeps the exchange and
// the test answers later, piece by piece for a streamed body. Every answer closes the
// connection at its end.
class LocalHttpExchange final : public QObject {
    Q_OBJECT
public:
    LocalHttpExchange(QTcpSocket *socket, LocalHttpRequest request, QObject *parent);

    [[nodiscard]] const LocalHttpRequest &request() const { return m_request; }
    [[nodiscard]] bool isOpen() const;

    void respond(int status, const RawHeaders &headers, const QByteArray &body);
    // A body sent piece by piece: the head now, then the pieces as the test sends them, then
    // the end. Without a length the body is chunked, one chunk per piece.
    void beginBody(int status, const RawHeaders &headers, std::optional<qint64> contentLength = std::nullopt);
    void sendBody(const QByteArray &bytes);
    void endBody();
    // Drops the connection without finishing the answer.
    void dropConnection();

private:
    void writeHead(int status, const RawHeaders &headers, const QByteArray &framing);

    QPointer<QTcpSocket> m_socket;
    LocalHttpRequest m_request;
    bool m_chunked = false;
};

// An HTTP/1.1 server on 127.0.0.1 (a free port) for tests of wire protocols.
class LocalHttpServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(LocalHttpExchange &)>;

    explicit LocalHttpServer(Handler handler, QObject *parent = nullptr);

    [[nodiscard]] quint16 port() const { return m_server.serverPort(); }
    [[nodiscard]] QUrl url(const QString &path = {}) const;
    // Every complete request so far, in order of arrival.
    [[nodiscard]] const QList<LocalHttpRequest> &requests() const { return m_requests; }
    // The exchange of the latest request (null before the first).
    [[nodiscard]] LocalHttpExchange *lastExchange() const { return m_lastExchange; }
    // Stops listening; later connections are refused.
    void close() { m_server.close(); }

private:
    void accept();
    void read(QTcpSocket *socket);

    Handler m_handler;
    QTcpServer m_server;
    QList<LocalHttpRequest> m_requests;
    QPointer<LocalHttpExchange> m_lastExchange;
};

} // namespace ivra::test
