#pragma once

#include "solve_reply.h"

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::firebase {
class Functions;
}

namespace ivra::solve {

// The three ways a problem reaches the solving server's functions, each with its own prompt. A
// reply that is not text, or blank, is no answer.

// A photo (Base64 text) for the fast model, at the client's default time-out.
[[nodiscard]] QCoro::Task<SolveReply> requestTurboSolve(firebase::Functions *functions, QString base64);
// A photo for the thorough model through callAcademicCloudFunction.
[[nodiscard]] QCoro::Task<SolveReply> requestDeepSolve(firebase::Functions *functions, QString base64);
// A typed question, sent after its prompt as it was typed.
[[nodiscard]] QCoro::Task<SolveReply> requestTypedSolve(firebase::Functions *functions, QString question);

} // namespace ivra::solve
