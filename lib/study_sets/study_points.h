#pragma once

#include <firebase/firestore/document_ref.h>

#include <core/error.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::study {

// Points a right quiz answer earns on the user document's "totalPoints".
inline constexpr int kPointsPerRightAnswer = 50;

// Adds the points with a server-side increment to the given user's document (taken by the caller
// before any wait, so a sign-out meanwhile cannot move the write). Nobody signed in: nothing.
// The quiz player starts it without waiting; its failure changes nothing on screen.
QCoro::Task<Result<void>> addQuizPoints(std::optional<firebase::DocumentRef> user);

} // namespace ivra::study
