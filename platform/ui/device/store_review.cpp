/*
 * Completes without waiting: never available, and a request succeeds without doing anything.
 */
#include "store_review.h"

namespace ivra::ui {

QCoro::Task<bool> StoreReview::isAvailable()
{
    co_return false;
}

QCoro::Task<Result<void>> StoreReview::requestReview()
{
    co_return Result<void>();
}

} // namespace ivra::ui
