#include "solve_calls.h"

#include "call_academic_cloud_function.h"
#include "solve_prompts.h"

#include <ui_kit/progress/errors.h>

#include <firebase/functions.h>

namespace ivra::solve {

namespace {

// functions is not used past the first wait: the callable is made before it.
QCoro::Task<Result<Value>> callSolver(firebase::Functions *functions, QString name, ValueMap payload)
{
    const firebase::HttpsCallable callable = functions->httpsCallable(name);
    const Value data(std::move(payload));
    co_return co_await callable.call(data);
}

} // namespace

QCoro::Task<SolveReply> requestTurboSolve(firebase::Functions *functions, QString base64)
{
    ValueMap payload { { QStringLiteral("prompt"), solvePromptTurbo() }, { QStringLiteral("base64String"), base64 } };
    const QString name = QStringLiteral("solveAcademicProblemFromImage");
    QCoro::Task<Result<Value>> call = callSolver(functions, name, std::move(payload));
    const Result<Value> result = co_await std::move(call);
    co_return textReply(result);
}

QCoro::Task<SolveReply> requestDeepSolve(firebase::Functions *functions, QString base64)
{
    QCoro::Task<QString> call = callAcademicCloudFunction(functions, std::move(base64));
    const QString text = co_await std::move(call);
    if (text == kSolveFailed)
        co_return SolveReply::failed(kit::IvraErrors::lastCode);
    co_return SolveReply { text, std::nullopt };
}

QCoro::Task<SolveReply> requestTypedSolve(firebase::Functions *functions, QString question)
{
    ValueMap payload { { QStringLiteral("prompt"), solvePromptTyped() + question } };
    const QString name = QStringLiteral("processAcademicText");
    QCoro::Task<Result<Value>> call = callSolver(functions, name, std::move(payload));
    const Result<Value> result = co_await std::move(call);
    co_return textReply(result);
}

} // namespace ivra::solve
