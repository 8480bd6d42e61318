#pragma once

#include <core/error.h>
#include <core/stream.h>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <utility>

namespace ivra::firebase {

using HttpHeaders = QList<std::pair<QString, QString>>;

// A response whose body is still arriving.
struct StreamedResponse {
    int statusCode = 0;
    HttpHeaders headers;
    // The body's bytes as they arrive, then done; a failure after the start (a dropped
    // connection, a body shorter than its declared length) is an error event.
    // Chunks wait for the first listener; cancelling every listener aborts the request.
    Stream<QByteArray> body;
};

// Sends the request as given (headers in order) and completes as soon as the status and headers
// are in. A request that gets no answer fails with "unavailable"; any HTTP status is an answer.
[[nodiscard]] QCoro::Task<Result<StreamedResponse>> streamedRequest(
    QByteArray method, QUrl url, HttpHeaders headers, QByteArray body);

} // namespace ivra::firebase
