#pragma once

#include <firebase/firestore/document_ref.h>

#include <core/value.h>

namespace ivra::firebase {

// One document as read: its address, whether it exists and its fields (empty when it does not).
struct DocumentSnapshot {
    DocumentRef reference;
    bool exists = false;
    ValueMap data;

    [[nodiscard]] QString id() const { return reference.id(); }
};

} // namespace ivra::firebase
