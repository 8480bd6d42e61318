#include "solve_reply.h"

#include <ui_kit/progress/errors.h>

#include <firebase/functions.h>

namespace ivra::solve {

std::optional<QString> solveErrorCode(const Error &error)
{
    using kit::IvraErrors;
    if (firebase::isMissingFunctionsUrl(error))
        return IvraErrors::kNotConfigured;
    if (error.code == codes::kDeadlineExceeded)
        return IvraErrors::kTimeout;
    // Only a call without an answer is a lost connection; a server's failure has the general text.
    if (firebase::isCallNotAnswered(error))
        return IvraErrors::kNetwork;
    if (error.code == codes::kUnauthenticated)
        return IvraErrors::kAuth;
    return std::nullopt;
}

SolveReply textReply(const Result<Value> &result)
{
    if (!result)
        return SolveReply::failed(solveErrorCode(result.error()));
    if (!result->isString() || result->toString().trimmed().isEmpty())
        return SolveReply::failed(std::nullopt);
    return { result->toString(), std::nullopt };
}

} // namespace ivra::solve
