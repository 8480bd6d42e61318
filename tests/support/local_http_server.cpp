/*
 * Answers HTTP/1.1 requests on the loopback interface with whatever a test's handler decides.
 * Bytes from each socket gather until parseRequest finds a whole request, which is logged and
 * wrapped in a LocalHttpExchange for the handler. The exchange writes the answer in one go through
 * respond, or in pieces through beginBody, sendBody and endBody, in that order. It holds its
 * socket weakly, so answering after the socket object is gone does nothing.
 */
#include "local_http_server.h"

#include <QHash>
#include <QTcpSocket>

namespace ivra::test {

namespace {

constexpr auto kBufferProperty = "ivraRequestBuffer";

QByteArray reasonPhrase(int status)
{
    static const QHash<int, QByteArray> kPhrases = {
        { 200, "OK" },
        { 400, "Bad Request" },
        { 401, "Unauthorized" },
        { 404, "Not Found" },
        { 500, "Internal Server Error" },
        { 503, "Service Unavailable" },
    };
    return kPhrases.value(status, "Status");
}

// A complete request at the start of buffer, or nothing yet.
std::optional<LocalHttpRequest> parseRequest(const QByteArray &buffer)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    // Splitting at the line feed leaves a carriage return on each line, which the trimming below
    // takes off.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    LocalHttpRequest request;
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        if (colon > 0)
            request.headers.append({ lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed() });
    }
    // Without the header this is 0, and the request is complete at its blank line. With a head of
    // 35 bytes and a length of 5, it waits for 35 + 4 + 5 = 44 bytes.
    const qsizetype length = request.header("content-length").toLongLong();
    if (buffer.size() < headEnd + 4 + length)
        return std::nullopt;
    request.body = buffer.mid(headEnd + 4, length);
    return request;
}

} // namespace

QByteArray LocalHttpRequest::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

LocalHttpExchange::LocalHttpExchange(QTcpSocket *socket, LocalHttpRequest request, QObject *parent)
    : QObject(parent)
    , m_socket(socket)
    , m_request(std::move(request))
{
}

bool LocalHttpExchange::isOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void LocalHttpExchange::writeHead(int status, const RawHeaders &headers, const QByteArray &framing)
{
    if (!m_socket)
        return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + ' ' + reasonPhrase(status) + "\r\n";
    for (const auto &[name, value] : headers)
        head += name + ": " + value + "\r\n";
    head += framing + "Connection: close\r\n\r\n";
    m_socket->write(head);
    m_socket->flush();
}

void LocalHttpExchange::respond(int status, const RawHeaders &headers, const QByteArray &body)
{
    writeHead(status, headers, "Content-Length: " + QByteArray::number(body.size()) + "\r\n");
    if (!m_socket)
        return;
    m_socket->write(body);
    m_socket->disconnectFromHost();
}

void LocalHttpExchange::beginBody(int status, const RawHeaders &headers, std::optional<qint64> contentLength)
{
    // Kept for sendBody and endBody, which must frame the pieces as this head announces them.
    m_chunked = !contentLength;
    writeHead(status, headers,
        m_chunked ? QByteArray("Transfer-Encoding: chunked\r\n")
                  : "Content-Length: " + QByteArray::number(*contentLength) + "\r\n");
}

void LocalHttpExchange::sendBody(const QByteArray &bytes)
{
    // An empty piece is skipped because a chunk of size zero would end a chunked body early.
    if (!m_socket || bytes.isEmpty())
        return;
    // Chunk sizes are hexadecimal: a piece of 26 bytes goes out after "1a".
    m_socket->write(m_chunked ? QByteArray::number(bytes.size(), 16) + "\r\n" + bytes + "\r\n" : bytes);
    m_socket->flush();
}

void LocalHttpExchange::endBody()
{
    if (!m_socket)
        return;
    if (m_chunked)
        m_socket->write("0\r\n\r\n");
    // Bytes still waiting are written before the connection closes, unlike abort, which discards
    // them.
    m_socket->disconnectFromHost();
}

void LocalHttpExchange::dropConnection()
{
    if (m_socket)
        m_socket->abort();
}

LocalHttpServer::LocalHttpServer(Handler handler, QObject *parent)
    : QObject(parent)
    , m_handler(std::move(handler))
{
    connect(&m_server, &QTcpServer::newConnection, this, &LocalHttpServer::accept);
    // Port 0 lets the system pick a free one, which port() then reports.
    m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl LocalHttpServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

void LocalHttpServer::accept()
{
    // One signal may stand for several waiting connections, so all are taken.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void LocalHttpServer::read(QTcpSocket *socket)
{
    // A request can arrive over several reads; what came earlier waits on the socket itself, so
    // connections never mix.
    QByteArray buffer = socket->property(kBufferProperty).toByteArray() + socket->readAll();
    const std::optional<LocalHttpRequest> request = parseRequest(buffer);
    socket->setProperty(kBufferProperty, request ? QByteArray() : buffer);
    if (!request)
        return;
    m_requests.append(*request);
    // Owned by the server rather than the socket, so a test can still ask a kept exchange isOpen()
    // after the connection has gone.
    auto *exchange = new LocalHttpExchange(socket, *request, this);
    m_lastExchange = exchange;
    m_handler(*exchange);
}

} // namespace ivra::test

// Compiled here rather than alone, where it would read Qt's headers once more.
#include "moc_local_http_server.cpp"
