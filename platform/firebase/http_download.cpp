#include "http_download.h"

#include "network.h"

#include <core/clock.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <qcoro/qcorosignal.h>

namespace ivra::firebase {

namespace {

constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

bool isAllowedScheme(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return scheme == u"http" || scheme == u"https" || scheme == u"file";
}

Error unavailable(const QString &message)
{
    return Error { codes::kUnavailable, message, {} };
}

std::optional<QString> mimeTypeOf(const QNetworkReply &reply)
{
    const QByteArray header = reply.rawHeader("Content-Type");
    if (header.isEmpty())
        return std::nullopt;
    return QString::fromLatin1(header.left(header.indexOf(';'))).trimmed().toLower();
}

// Owns one reply and its target file until the transfer ends, then reports once.
class FileDownload final : public QObject {
    Q_OBJECT
public:
    FileDownload(const QUrl &url, const QString &path, int idleTimeoutMs, const QObject *owner)
        : QObject(&sharedNetworkAccess())
        , m_file(path)
        , m_idle(this)
        , m_idleTimeoutMs(idleTimeoutMs)
    {
        if (owner)
            connect(owner, &QObject::destroyed, this, &FileDownload::cancel);
        startRequest(url);
        m_idle.setSingleShot(true);
        connect(&m_idle, &Timer::timeout, this, [this] {
            finish(Error { codes::kDeadlineExceeded,
                QStringLiteral("The download received nothing for %1 ms.").arg(m_idleTimeoutMs), {} });
        });
        m_idle.start(m_idleTimeoutMs);
    }

Q_SIGNALS:
    void done(ivra::Result<ivra::firebase::DownloadedFile> result);

private:
    void touch() { m_idle.start(m_idleTimeoutMs); }

    // The transfer stops at once, so no reply outlives its owner and hears its server go. The
    // owner is still being destroyed and what awaits the download may belong to it, but the
    // awaited signal only resumes it at the loop's next turn (QCoro's connection is queued).
    void cancel()
    {
        if (m_ended)
            return;
        m_reply->disconnect(this);
        finish(Error { QStringLiteral("cancelled"), QStringLiteral("The download's owner went."), {} });
    }

    void startRequest(const QUrl &url)
    {
        // Redirects are followed here, so each hop's scheme is checked and counted.
        QNetworkRequest request(url);
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        m_reply = sharedNetworkAccess().get(request);
        m_reply->setParent(this);
        connect(m_reply, &QNetworkReply::metaDataChanged, this, &FileDownload::touch);
        connect(m_reply, &QNetworkReply::readyRead, this, &FileDownload::drain);
        connect(m_reply, &QNetworkReply::finished, this, &FileDownload::onFinished);
    }

    // True when the reply was a redirect that is now being followed (or refused).
    bool followRedirect()
    {
        const QVariant target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute);
        if (!target.isValid() || status() < 300 || status() > 399)
            return false;
        const Result<QUrl> next = redirectTarget(m_reply->url(), target.toUrl());
        if (++m_hops > kMaxDownloadRedirects)
            finish(unavailable(QStringLiteral("More than %1 redirects.").arg(kMaxDownloadRedirects)));
        else if (!next)
            finish(next.error());
        else {
            m_reply->disconnect(this);
            m_reply->deleteLater();
            touch();
            startRequest(*next);
        }
        return true;
    }

    [[nodiscard]] int status() const
    {
        // A file URL has no status: reading it is the success.
        const QVariant code = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        return code.isValid() ? code.toInt() : 200;
    }

    [[nodiscard]] bool writesBody() const { return status() >= 200 && status() < 300; }

    void drain()
    {
        touch();
        const QByteArray bytes = m_reply->readAll();
        if (!writesBody() || bytes.isEmpty())
            return;
        if (!m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
            return finish(unavailable(m_file.errorString()));
        if (m_file.write(bytes) != bytes.size())
            return finish(unavailable(m_file.errorString()));
        m_written += bytes.size();
    }

    void onFinished()
    {
        if (m_ended)
            return;
        drain();
        if (m_ended || followRedirect())
            return;
        const auto error = m_reply->error();
        const bool statusAnswer = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()
            && error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownServerError;
        if (error != QNetworkReply::NoError && !statusAnswer)
            return finish(unavailable(m_reply->errorString()));
        // An empty 2xx body still leaves an (empty) file behind, as the caller expects one.
        if (writesBody() && !m_file.isOpen() && !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate, kOwnerOnly))
            return finish(unavailable(m_file.errorString()));
        finish(DownloadedFile { status(), mimeTypeOf(*m_reply), m_written });
    }

    void finish(Result<DownloadedFile> result)
    {
        if (m_ended)
            return;
        m_ended = true;
        m_idle.stop();
        m_file.close();
        // Aborting reports finished again; m_ended keeps that quiet. A reply that already failed
        // finishes by itself, and aborting it would report its error a second time.
        if (m_reply->isRunning() && m_reply->error() == QNetworkReply::NoError)
            m_reply->abort();
        // The awaiting task deletes it: the awaited signal arrives through a queued call, which a
        // deletion posted now could overtake (event loops that flush deferred deletes first).
        Q_EMIT done(std::move(result));
    }

    QFile m_file;
    QNetworkReply *m_reply = nullptr;
    Timer m_idle;
    int m_idleTimeoutMs;
    int m_hops = 0;
    qint64 m_written = 0;
    bool m_ended = false;
};

} // namespace

Result<QUrl> redirectTarget(const QUrl &from, const QUrl &target)
{
    const QUrl next = from.resolved(target);
    const bool local = next.scheme().compare(u"file", Qt::CaseInsensitive) == 0;
    const bool fromLocal = from.scheme().compare(u"file", Qt::CaseInsensitive) == 0;
    if (!next.isValid() || !isAllowedScheme(next) || (local && !fromLocal))
        return unavailable(QStringLiteral("A redirect to %1 is not followed.").arg(next.scheme()));
    return next;
}

QCoro::Task<Result<DownloadedFile>> downloadToFile(QUrl url, QString path, int idleTimeoutMs, const QObject *owner)
{
    if (!url.isValid() || !isAllowedScheme(url))
        co_return Error { codes::kInvalidArgument, QStringLiteral("Only http, https and file URLs are downloaded."),
            {} };
    QPointer<FileDownload> download = new FileDownload(url, path, idleTimeoutMs, owner);
    const auto result = co_await qCoro(download.data(), &FileDownload::done);
    if (download)
        download->deleteLater();
    co_return result;
}

} // namespace ivra::firebase

#include "http_download.moc"
