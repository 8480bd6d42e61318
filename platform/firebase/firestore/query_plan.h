#pragma once

#include "index_shape.h"

#include <firebase/firestore/query_terms.h>

#include <core/error.h>

#include <optional>

namespace ivra::firebase {

// A query as one range: either all documents of the collection in id order, or the entries of
// one index (its shape) with the given equality key and order keys from `lowerBound` on.
struct QueryPlan {
    QString collection;
    std::optional<IndexShape> shape;
    QByteArray equalityKey;
    QByteArray lowerBound; // with a shape; empty: from the first entry
    QString afterId; // without a shape; empty: from the first document
    qint64 limit = -1; // -1: no limit
    bool empty = false; // the cursor lies past every possible document
};

// Fails with "invalid-argument" for a malformed field path, a sentinel as a filter value, a
// limit below 1 or a cursor that does not fit the orders.
[[nodiscard]] Result<QueryPlan> planQuery(const QueryTerms &terms);

} // namespace ivra::firebase
