#pragma once

#include <core/value.h>

namespace ivra::backend {

// The app keeps the store's own kinds in its maps: a date-time is a Timestamp (UTC
// microseconds) and a latitude-longitude is a GeoPoint, so neither direction converts them.
// Colours and enumeration members are written by their callers as text (their CSS text and
// their name).

// Data as read: dotted keys ("a.b") merged into nested maps on top of what is already there,
// "firestoreUtilData" dropped, at every level.
[[nodiscard]] ValueMap mapFromFirestore(const ValueMap &data);
// Data to write: "firestoreUtilData" dropped at every level.
[[nodiscard]] ValueMap mapToFirestore(const ValueMap &data);

} // namespace ivra::backend
