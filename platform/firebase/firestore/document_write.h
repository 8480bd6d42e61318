#pragma once

#include <core/error.h>
#include <core/value.h>

#include <optional>

namespace ivra::firebase {

// One write to one document, and how it changes the stored fields.
struct DocumentWrite {
    enum class Kind {
        Set, // replaces the document
        Merge, // merges nested maps into it, creating it when missing
        Update, // keys are field paths; the document must exist
        Delete,
    };
    Kind kind = Kind::Set;
    ValueMap data;
};

// The document after the write (absent: deleted), with every field-value sentinel resolved
// against the current fields and `now`. Fails with "not-found" for an update of a missing
// document and with "invalid-argument" for a misplaced sentinel or a malformed field path.
[[nodiscard]] Result<std::optional<ValueMap>> applyWrite(
    const std::optional<ValueMap> &current, const DocumentWrite &write, Timestamp now);

} // namespace ivra::firebase
