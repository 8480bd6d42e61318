#pragma once

#include <backend/app_handle.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::solve {

// The prompts of the practice round trip, sent exactly as written.
[[nodiscard]] const QString &similarPhotoPrompt();
[[nodiscard]] const QString &similarTextPrompt(); // the problem text follows directly
[[nodiscard]] const QString &practiceSolutionPrompt(); // the practice problem follows directly

// The problem a similar one is asked for when there is no photo: the typed question when it is
// not blank, else the question part of the answer.
[[nodiscard]] QString similarSourceText(const QString &typedQuestion, const QString &answer);

// The error of a call whose reply is not text.
inline const QString kInvalidReply = QStringLiteral("invalid-reply");

// A similar problem for a photo ("solveAcademicProblemFromImage") or, without one, for the
// problem text ("processAcademicText"), from app's functions. The reply's text, or the call's error; a reply that is
// not text fails with kInvalidReply.
[[nodiscard]] QCoro::Task<Result<QString>> requestSimilarFromPhoto(backend::AppHandle app, QString base64);
[[nodiscard]] QCoro::Task<Result<QString>> requestSimilarFromText(backend::AppHandle app, QString problem);
// The worked solution of a practice problem ("processAcademicText"), from app's functions.
[[nodiscard]] QCoro::Task<Result<QString>> requestPracticeSolution(backend::AppHandle app, QString problem);

} // namespace ivra::solve
