#pragma once

#include <core/error.h>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

// The store's in-app review prompt. Desktop builds are not sold through a store, so this
// base reports it unavailable and never prompts.
class StoreReview {
public:
    virtual ~StoreReview() = default;
    virtual QCoro::Task<bool> isAvailable();
    virtual QCoro::Task<Result<void>> requestReview();
};

} // namespace ivra::ui
