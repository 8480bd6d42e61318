#pragma once

#include <firebase/firestore/document_ref.h>

#include <core/value.h>

namespace ivra::firebase {

// Where a snapshot's state comes from. Both stay false on the embedded store.
struct SnapshotMetadata {
    bool hasPendingWrites = false; // holds local writes the server has not acknowledged yet
    bool fromCache = false; // the last state held, read while the service cannot be reached
    friend bool operator==(const SnapshotMetadata &, const SnapshotMetadata &) = default;
};

// One document as read: its address, whether it exists and its fields (empty when it does not).
struct DocumentSnapshot {
    DocumentRef reference;
    bool exists = false;
    ValueMap data;
    SnapshotMetadata metadata;

    [[nodiscard]] QString id() const { return reference.id(); }
};

} // namespace ivra::firebase
