/*
 * Adds the points for one right answer to a user document, or succeeds without writing when none
 * is given.
 */
#include "study_points.h"

#include <core/value.h>

namespace ivra::study {

QCoro::Task<Result<void>> addQuizPoints(std::optional<firebase::DocumentRef> user)
{
    if (!user)
        co_return Result<void>();
    const ValueMap points { { QStringLiteral("totalPoints"), FieldValue::increment(kPointsPerRightAnswer) } };
    co_return co_await user->update(points);
}

} // namespace ivra::study
