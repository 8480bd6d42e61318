/*
 * Runs one HTTP exchange as a coroutine and sorts its outcome. Any complete exchange becomes a
 * RestReply, even a 404 or 500, so callers must look at the status themselves; one that broke off
 * or ran out of time becomes a kUnavailable error.
 */
#include "rest_request.h"

#include <firebase/network.h>

#include <core/clock.h>
#include <core/delete_later.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>

#include <qcoro/qcoronetworkreply.h>

namespace ivra::firebase {

QByteArray RestReply::header(const QByteArray &name) const
{
    // The first match wins. An absent header gives the same empty array as one with an empty
    // value.
    for (const auto &[key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    return {};
}

QCoro::Task<Result<RestReply>> sendRest(QByteArray method, QNetworkRequest request, QByteArray body, int timeoutMs)
{
    const LaterPtr<QNetworkReply> reply(sharedNetworkAccess().sendCustomRequest(request, method, body));
    bool timedOut = false;
    Timer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &Timer::timeout, reply.get(), [&timedOut, &reply] {
        // Set before abort(), which emits finished() itself and may resume the coroutine before
        // returning.
        timedOut = true;
        reply->abort();
    });
    deadline.start(timeoutMs);
    co_await reply.get();
    deadline.stop();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // Errors below the content range (connection, time-out, proxy) mean the exchange broke off;
    // the others come with an HTTP status, which is the answer.
    const bool transportFailed
        = reply->error() != QNetworkReply::NoError && reply->error() < QNetworkReply::ContentAccessDenied;
    // A valid status is not enough: a connection dropped halfway through the body can have one
    // too. A refused connection (error 1) fails here, while a 404 (error 203) passes as an answer.
    if (timedOut || !status.isValid() || transportFailed)
        co_return Error { codes::kUnavailable,
            timedOut ? QStringLiteral("No answer within %1 ms.").arg(timeoutMs) : reply->errorString(), {} };
    RestReply answer;
    answer.status = status.toInt();
    answer.body = reply->readAll();
    for (const auto &pair : reply->rawHeaderPairs())
        answer.headers.append({ pair.first, pair.second });
    co_return answer;
}

} // namespace ivra::firebase
