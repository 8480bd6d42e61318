#pragma once

#include <backend/app_handle.h>

#include <firebase/http_stream.h>

#include <core/error.h>
#include <core/value.h>

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::backend {

// A proxy call's answer: its HTTP status (-1 when no answer came) and the response whose body
// is still streaming (absent when the request failed).
struct ApiCallResponse {
    int statusCode = -1;
    std::optional<firebase::StreamedResponse> response;
};

class ApiManager {
public:
    // Sends the request, adding "Content-Type: application/json" unless a content type is given,
    // and answers once the status is in; the status itself is not judged here.
    [[nodiscard]] static QCoro::Task<ApiCallResponse> requestWithBody(
        QByteArray method, QString url, firebase::HttpHeaders headers, QString body);
};

// "authorization: Bearer <ID token>" for the account signed in to app; none when signed out.
// Fails when the token cannot be read or the app is closed.
[[nodiscard]] QCoro::Task<Result<firebase::HttpHeaders>> getAuthHeaders(AppHandle app);

// Posts {"data": callMap} to app's private-API proxy function.
[[nodiscard]] QCoro::Task<ApiCallResponse> makeCloudCallHttp(AppHandle app, ValueMap callMap);

// The tutor chat's completion call through the proxy, answered as server-sent events.
class CreateStructuredChatCompletionCall {
public:
    // messages: the chat's message list; it goes as JSON text, the proxy holds the AI key.
    [[nodiscard]] QCoro::Task<ApiCallResponse> call(AppHandle app, Value messages) const;
};

class OpenAIAPIGroup {
public:
    static const CreateStructuredChatCompletionCall createStructuredChatCompletionCall;
};

} // namespace ivra::backend
