/*
 * Scripts whether a review prompt is available and whether requesting one fails, and counts the
 * requests.
 */
#pragma once

#include "store_review.h"

#include <optional>

namespace ivra::ui {

class FakeStoreReview final : public StoreReview {
public:
    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<Result<void>> requestReview() override;

    // Does not gate requestReview(), which counts and answers the same while unavailable.
    void setAvailable(bool available) { m_available = available; }
    void setFailure(std::optional<Error> failure) { m_failure = std::move(failure); }
    [[nodiscard]] int requestCount() const { return m_requests; }

private:
    bool m_available = true;
    std::optional<Error> m_failure;
    int m_requests = 0;
};

} // namespace ivra::ui
