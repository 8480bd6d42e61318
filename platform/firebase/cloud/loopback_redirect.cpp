/*
 * Catches a single browser redirect on a local port. Each new connection is read until its request
 * head is complete, the head is judged by redirectQuery(), and a match is stored in m_query before
 * the listener closes. A match, a time-out and an outside close() all end in the same finished()
 * signal, so wait() tells them apart only by whether m_query is set. listen() must succeed before
 * redirectUri() is used, because the port is not known until then.
 */
#include "loopback_redirect.h"

#include <core/clock.h>

#include <QTcpSocket>

#include <qcoro/qcorosignal.h>

namespace ivra::firebase {

namespace {

const QByteArray kPath = QByteArrayLiteral("/callback");
constexpr qsizetype kMaxRequestHead = 16 * 1024;

const QByteArray kDonePage
    = QByteArrayLiteral("<!doctype html><html><head><meta charset=\"utf-8\"><title>IvraAI</title></head>"
                        "<body style=\"font-family:sans-serif;text-align:center;margin-top:20vh\">"
                        "<p>You can close this window and return to IvraAI.</p></body></html>");

void answer(QTcpSocket *socket, const QByteArray &status, const QByteArray &body)
{
    socket->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html; charset=utf-8\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nCache-Control: no-store\r\nConnection: close\r\n\r\n" + body);
    socket->disconnectFromHost();
}

} // namespace

LoopbackRedirect::LoopbackRedirect(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &LoopbackRedirect::accept);
}

LoopbackRedirect::~LoopbackRedirect() = default;

bool LoopbackRedirect::listen()
{
    // Port 0 lets the system pick a free port, and LocalHost keeps the listener unreachable from
    // other machines.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QUrl LoopbackRedirect::redirectUri() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(QLatin1String(kPath)));
}

QCoro::Task<std::optional<QUrlQuery>> LoopbackRedirect::wait(int timeoutMs)
{
    // finished() is emitted once at most, so if it already fired before this call, awaiting it
    // would never resume.
    if (!m_finished) {
        Timer deadline;
        deadline.setSingleShot(true);
        connect(&deadline, &Timer::timeout, this, &LoopbackRedirect::close);
        deadline.start(timeoutMs);
        co_await qCoro(this, &LoopbackRedirect::finished);
    }
    co_return m_query;
}

void LoopbackRedirect::close()
{
    m_server.close();
    if (!m_finished) {
        m_finished = true;
        Q_EMIT finished();
    }
}

void LoopbackRedirect::accept()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        socket->setParent(this);
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { read(socket); });
    }
}

void LoopbackRedirect::read(QTcpSocket *socket)
{
    // readyRead can fire again after the answer, and a second answer must not be written.
    if (socket->property("answered").toBool())
        return;
    // peek() leaves the bytes in the socket, so each readyRead sees the head from its start. A
    // head with no blank line is judged anyway once 16384 bytes are there.
    const QByteArray head = socket->peek(kMaxRequestHead);
    if (!head.contains("\r\n\r\n") && head.size() < kMaxRequestHead)
        return;
    socket->setProperty("answered", true);
    const std::optional<QUrlQuery> query = redirectQuery(head);
    if (m_finished || !query) {
        answer(socket, "404 Not Found", {});
        return;
    }
    answer(socket, "200 OK", kDonePage);
    // Set before close(), whose signal resumes wait(), which then reads m_query.
    m_query = query;
    close();
}

std::optional<QUrlQuery> redirectQuery(const QByteArray &head)
{
    // "GET /callback?state=x HTTP/1.1" splits into three parts, and value(1) is the target. For a
    // malformed line value() yields an empty array instead of reading out of range, so the request
    // is refused.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QUrl target(QString::fromLatin1(requestLine.value(1)));
    if (requestLine.value(0) != "GET" || target.path().toLatin1() != kPath)
        return std::nullopt;
    return QUrlQuery(target);
}

} // namespace ivra::firebase
