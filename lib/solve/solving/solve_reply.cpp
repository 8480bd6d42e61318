#include "solve_reply.h"

namespace ivra::solve {

std::optional<QString> solveErrorCode(const Error &error)
{
    if (error.code == QLatin1String("deadline-exceeded"))
        return QStringLiteral("timeout");
    if (error.code == QLatin1String("unavailable") || error.code == QLatin1String("internal"))
        return QStringLiteral("network");
    if (error.code == QLatin1String("unauthenticated"))
        return QStringLiteral("auth");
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
