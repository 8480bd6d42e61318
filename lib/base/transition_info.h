#pragma once

#include <core/value.h>

#include <QString>

namespace ivra::base {

// The extra-data key under which a caller asks for a page transition.
inline const QString kTransitionInfoKey = QStringLiteral("__transition_info__");

// The page transition a caller asks for. It travels in the extra data, so it is written as a
// Value map.
struct TransitionInfo {
    enum class Kind { Fade };

    bool animated = false;
    Kind kind = Kind::Fade;
    int durationMs = 300;

    // Not animated, fade, 300 ms.
    [[nodiscard]] static TransitionInfo appDefault() { return {}; }

    [[nodiscard]] Value toValue() const;
    // The info under kTransitionInfoKey in extra; appDefault when there is none or it cannot
    // be read.
    [[nodiscard]] static TransitionInfo fromExtra(const Value &extra);

    friend bool operator==(const TransitionInfo &, const TransitionInfo &) = default;
};

} // namespace ivra::base
