#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QString>

#include <optional>

namespace ivra::solve {

// What one solving call gave: the answer text, or the short error code of why there is none
// (absent when the reason has no code of its own).
struct SolveReply {
    std::optional<QString> answer;
    std::optional<QString> errorCode;

    [[nodiscard]] bool ok() const { return answer.has_value(); }
    [[nodiscard]] static SolveReply failed(std::optional<QString> code) { return { std::nullopt, std::move(code) }; }
};

// The short code a failed callable leaves for the error message: "timeout", "network", "auth",
// or absent.
[[nodiscard]] std::optional<QString> solveErrorCode(const Error &error);

// A reply whose data must be non-blank text to count as an answer.
[[nodiscard]] SolveReply textReply(const Result<Value> &result);

} // namespace ivra::solve
