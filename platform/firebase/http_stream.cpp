#include "http_stream.h"

#include "network.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>
#include <utility>

namespace ivra::firebase {

namespace {

Error transferError(const QNetworkReply &reply)
{
    return Error { QStringLiteral("unavailable"), reply.errorString(), {} };
}

// Errors Qt reports for an HTTP error status: the status is the answer, not a failure.
bool isHttpStatusError(QNetworkReply::NetworkError error)
{
    return (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

// Carries one reply from its headers to the end of its body. It owns the reply and deletes
// itself once the body has been handed over or nobody listens any more.
class BodyPump final : public QObject {
public:
    explicit BodyPump(QNetworkReply *reply)
        : QObject(&sharedNetworkAccess())
        , m_reply(reply)
    {
        reply->setParent(this);
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] {
            if (hasStatus())
                m_started.add(true);
        });
        connect(reply, &QNetworkReply::readyRead, this, &BodyPump::drain);
        connect(reply, &QNetworkReply::finished, this, [this] {
            m_finished = true;
            m_started.add(true);
            drain();
        });
        QPointer<BodyPump> self(this);
        // The first listener may come after bytes arrived: they wait in the reply until then.
        m_body.setOnFirstListen([self] {
            if (self)
                QMetaObject::invokeMethod(self, &BodyPump::drain, Qt::QueuedConnection);
        });
        m_body.setOnLastCancel([self] {
            if (self)
                self->end();
        });
    }

    ~BodyPump() override { m_done = true; } // the reply goes with it: nothing is read any more

    [[nodiscard]] Stream<bool> started() const { return m_started.stream(); }
    // The body for the caller: once nobody holds it or listens to it, nobody can read it, so the
    // pump goes with its reply instead of keeping them for good.
    [[nodiscard]] Stream<QByteArray> body()
    {
        QPointer<BodyPump> self(this);
        const std::shared_ptr<const void> unread(nullptr, [self](const void *) {
            if (self)
                self->end();
        });
        return m_body.streamOwning(unread);
    }
    [[nodiscard]] bool hasStatus() const
    {
        return m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    }
    [[nodiscard]] const QNetworkReply &reply() const { return *m_reply; }

private:
    // Deleting a reply stops its transfer and drops what Qt's network thread still had queued for
    // it. Not abort(): that reports a cancel as the reply's error, and an error status's own
    // error, or a dropped connection's, already on its way from that thread would then be a
    // second one, which Qt warns about.
    void end()
    {
        if (std::exchange(m_done, true))
            return;
        deleteLater();
    }

    void drain()
    {
        if (m_done || !m_body.hasListeners())
            return;
        const QByteArray bytes = m_reply->readAll();
        m_received += bytes.size();
        if (!bytes.isEmpty())
            m_body.add(bytes);
        if (!m_finished || m_done)
            return;
        m_done = true;
        if (m_reply->error() != QNetworkReply::NoError && !isHttpStatusError(m_reply->error()))
            m_body.addError(transferError(*m_reply));
        else if (isTruncated())
            m_body.addError(Error { QStringLiteral("unavailable"),
                QStringLiteral("The connection closed before the whole body arrived."), {} });
        m_body.close();
        deleteLater();
    }

    // Qt may report a connection dropped mid-body as a normal end; a declared length tells.
    [[nodiscard]] bool isTruncated() const
    {
        const QVariant length = m_reply->header(QNetworkRequest::ContentLengthHeader);
        return length.isValid() && m_reply->operation() != QNetworkAccessManager::HeadOperation
            && !m_reply->hasRawHeader("Content-Encoding") && m_received < length.toLongLong();
    }

    QNetworkReply *m_reply;
    qint64 m_received = 0;
    StreamController<bool> m_started;
    StreamController<QByteArray> m_body;
    bool m_finished = false;
    bool m_done = false;
};

} // namespace

QCoro::Task<Result<StreamedResponse>> streamedRequest(QByteArray method, QUrl url, HttpHeaders headers, QByteArray body)
{
    QNetworkRequest request(url);
    for (const auto &[name, value] : headers)
        request.setRawHeader(name.toUtf8(), value.toUtf8());
    QPointer<BodyPump> pump = new BodyPump(sharedNetworkAccess().sendCustomRequest(request, method, body));
    const Stream<bool> started = pump->started();
    // Only that the wait is over matters: the pump's state below tells what happened.
    (void)co_await nextEvent(started);
    if (!pump)
        co_return Error { QStringLiteral("unavailable"), QStringLiteral("The request was dropped."), {} };
    if (!pump->hasStatus()) {
        const Error error = transferError(pump->reply());
        pump->deleteLater();
        co_return error;
    }
    StreamedResponse response;
    response.statusCode = pump->reply().attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto &[name, value] : pump->reply().rawHeaderPairs())
        response.headers.append({ QString::fromLatin1(name), QString::fromUtf8(value) });
    response.body = pump->body();
    co_return response;
}

} // namespace ivra::firebase
