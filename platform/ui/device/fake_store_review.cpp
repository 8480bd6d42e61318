/*
 * Answers with scripted availability and counts review requests.
 */
#include "fake_store_review.h"

namespace ivra::ui {

QCoro::Task<bool> FakeStoreReview::isAvailable()
{
    co_return m_available;
}

QCoro::Task<Result<void>> FakeStoreReview::requestReview()
{
    // Counted first, so failed requests count too.
    ++m_requests;
    if (m_failure)
        co_return *m_failure;
    co_return Result<void>();
}

} // namespace ivra::ui
