#pragma once

#include <core/error.h>

#include <QByteArray>
#include <QList>
#include <QNetworkRequest>

#include <qcoro/qcorotask.h>

#include <utility>

namespace ivra::firebase {

// One answered HTTP exchange of the cloud services' REST protocols.
struct RestReply {
    int status = 0;
    QByteArray body;
    QList<std::pair<QByteArray, QByteArray>> headers;

    [[nodiscard]] QByteArray header(const QByteArray &name) const;
};

inline constexpr int kRestTimeoutMs = 60 * 1000;

// Sends the request and waits for the whole answer. No answer (refused, dropped, timed out on the
// app's clock) is an "unavailable" error; any HTTP status is an answer.
[[nodiscard]] QCoro::Task<Result<RestReply>> sendRest(
    QByteArray method, QNetworkRequest request, QByteArray body, int timeoutMs = kRestTimeoutMs);

} // namespace ivra::firebase
