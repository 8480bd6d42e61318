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
    if (error.code == codes::kUnavailable || error.code == codes::kInternal)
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
