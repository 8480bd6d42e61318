#pragma once

#include <firebase/firestore/document_snapshot.h>

#include <vector>

namespace ivra::firebase {

// The documents a query matched, in the query's order.
struct QuerySnapshot {
    std::vector<DocumentSnapshot> docs;
    SnapshotMetadata metadata;

    [[nodiscard]] qsizetype size() const { return qsizetype(docs.size()); }
};

} // namespace ivra::firebase
