/*
 * Sends API calls through a proxy function of the cloud project and returns the answer with its
 * body still streaming. A chat call wraps its messages in a call map, makeCloudCallHttp() adds the
 * URL and the account's token, and requestWithBody() sends it. Failures on the way end in the same
 * empty answer with status -1, whereas an HTTP error status is passed on with its response.
 */
#include "proxy_call.h"

#include <firebase/auth.h>
#include <firebase/functions.h>

#include <QPointer>
#include <QUrl>

namespace ivra::backend {

namespace {

constexpr auto kProxyFunction = "ffPrivateApiCallV2";

ApiCallResponse noAnswer()
{
    return {};
}

} // namespace

const CreateStructuredChatCompletionCall OpenAIAPIGroup::createStructuredChatCompletionCall {};

QCoro::Task<ApiCallResponse> ApiManager::requestWithBody(
    QByteArray method, QString url, firebase::HttpHeaders headers, QString body)
{
    // Header names ignore case in HTTP, so a caller's "content-type" also counts and no second one
    // is added.
    const bool hasContentType = std::any_of(headers.cbegin(), headers.cend(),
        [](const auto &header) { return header.first.compare(u"content-type", Qt::CaseInsensitive) == 0; });
    if (!hasContentType)
        headers.append({ QStringLiteral("Content-Type"), QStringLiteral("application/json") });
    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid())
        co_return noAnswer();
    Result<firebase::StreamedResponse> response
        = co_await firebase::streamedRequest(std::move(method), parsed, std::move(headers), body.toUtf8());
    if (!response)
        co_return noAnswer();
    // Read while the response is still whole; the next line moves it away.
    const int status = response->statusCode;
    co_return ApiCallResponse { status, std::move(*response) };
}

QCoro::Task<Result<firebase::HttpHeaders>> getAuthHeaders(AppHandle app)
{
    if (!app)
        co_return appClosed();
    QPointer<firebase::Auth> auth = &app->auth();
    if (!auth->currentUser())
        co_return firebase::HttpHeaders();
    const Result<QString> token = co_await auth->getIdToken(false);
    if (!token)
        co_return token.error();
    // An empty token is treated like being signed out, which avoids a "Bearer " header with
    // nothing behind it.
    if (token->isEmpty())
        co_return firebase::HttpHeaders();
    co_return firebase::HttpHeaders { { QStringLiteral("authorization"), QStringLiteral("Bearer ") + *token } };
}

QCoro::Task<ApiCallResponse> makeCloudCallHttp(AppHandle app, ValueMap callMap)
{
    if (!app)
        co_return noAnswer();
    const Result<QUrl> url = app->functions(QString::fromLatin1(firebase::Functions::kDefaultRegion))
                                 .projectFunctionsUrl(QString::fromLatin1(kProxyFunction));
    if (!url)
        co_return noAnswer();
    const QString body = Value(ValueMap { { "data", std::move(callMap) } }).toJsonText();
    const Result<firebase::HttpHeaders> headers = co_await getAuthHeaders(app);
    // A failed token read ends the call here, so a signed-in user's request does not go out
    // without its token. A signed-out user gets empty headers, not an error, and the request is
    // sent.
    if (!headers)
        co_return noAnswer();
    co_return co_await ApiManager::requestWithBody(QByteArrayLiteral("POST"), url->toString(), *headers, body);
}

QCoro::Task<ApiCallResponse> CreateStructuredChatCompletionCall::call(AppHandle app, Value messages) const
{
    // References go as their paths; the key stays empty because the proxy holds the real one.
    ValueMap variables { { "messages", messages.toJsonText() }, { "apiKey", "" } };
    // Not a coroutine itself: the returned task owns the moved arguments and does not refer to
    // this object. Since messages is already JSON text, it appears in the body as a string, not as
    // a nested list.
    return makeCloudCallHttp(std::move(app),
        ValueMap { { "callName", "CreateStructuredChatCompletionCall" }, { "variables", std::move(variables) } });
}

} // namespace ivra::backend
