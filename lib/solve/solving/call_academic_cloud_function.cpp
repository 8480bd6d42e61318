#include "call_academic_cloud_function.h"

#include "solve_prompts.h"

#include <ui_kit/progress/errors.h>

#include <firebase/functions.h>

namespace ivra::solve {

ValueMap academicPayload(const std::optional<QString> &base64String, const QString &pdfUrl)
{
    ValueMap payload { { QStringLiteral("prompt"), solvePromptReviDodiv() }, { QStringLiteral("errorCodes"), true } };
    if (!pdfUrl.trimmed().isEmpty())
        payload.insert(QStringLiteral("pdfUrl"), pdfUrl.trimmed());
    if (base64String && !base64String->trimmed().isEmpty())
        payload.insert(QStringLiteral("base64String"), base64String->trimmed());
    return payload;
}

AcademicReply readAcademicReply(const Result<Value> &result)
{
    if (!result)
        return { kSolveFailed, solveErrorCode(result.error()) };
    if (result->isNull())
        return { kSolveFailed, std::nullopt };
    const QString text = result->isString() ? result->toString() : result->toJsonText();
    if (text.trimmed().isEmpty())
        return { kSolveFailed, std::nullopt };
    if (text.startsWith(kSolveFailed)) {
        const qsizetype colon = text.indexOf(u':');
        if (colon > 0)
            return { kSolveFailed, text.mid(colon + 1).trimmed() };
        return { kSolveFailed, std::nullopt };
    }
    if (text.contains(QLatin1String("\"ok\":false")))
        return { kSolveFailed, std::nullopt };
    return { text, std::nullopt };
}

QCoro::Task<QString> callAcademicCloudFunction(
    firebase::Functions *functions, std::optional<QString> base64String, QString pdfUrl)
{
    kit::IvraErrors::lastCode.reset();
    const firebase::HttpsCallable callable = functions->httpsCallable(
        QStringLiteral("solveAcademicProblemFromImagePro"), { .timeoutMs = kAcademicCallTimeoutMs });
    const Value payload(academicPayload(base64String, pdfUrl));
    const Result<Value> result = co_await callable.call(payload);
    AcademicReply reply = readAcademicReply(result);
    kit::IvraErrors::lastCode = reply.errorCode;
    co_return reply.text;
}

} // namespace ivra::solve
