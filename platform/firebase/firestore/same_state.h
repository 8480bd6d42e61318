#pragma once

#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/query_snapshot.h>

#include <core/value.h>

namespace ivra::firebase {

// Equal as stored, which is how a live snapshot tells a new state from the one it last emitted:
// same kinds, same key order, doubles bit for bit (3 and 3.0 differ, so do 0.0 and -0.0, while
// a NaN equals itself).
[[nodiscard]] bool identical(const Value &a, const Value &b);
[[nodiscard]] bool identical(const ValueMap &a, const ValueMap &b);

// Documents (and their paths, for a query) identical in that sense, with the same metadata.
[[nodiscard]] bool sameState(const DocumentSnapshot &a, const DocumentSnapshot &b);
[[nodiscard]] bool sameState(const QuerySnapshot &a, const QuerySnapshot &b);

} // namespace ivra::firebase
