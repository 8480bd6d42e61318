#pragma once

#include <core/value.h>

#include <QtGlobal>

namespace ivra::firebase {

// What a service sends is bounded before use: numbers (from its replies, or kept from them in
// the app's files) before any arithmetic, so a broken or hostile reply cannot overflow a 64-bit
// sum; its messages before they reach a screen or the log.

// A service's error message, cut to this many UTF-16 units.
inline constexpr qsizetype kMaxServiceMessageUnits = 300;

// Instants the service can name: years 1 to 9999.
inline constexpr qint64 kMinServiceSeconds = -62135596800;
inline constexpr qint64 kMaxServiceSeconds = 253402300799;
inline constexpr qint64 kMinServiceMicros = kMinServiceSeconds * 1000000;
inline constexpr qint64 kMaxServiceMicros = kMaxServiceSeconds * 1000000 + 999999;

// A whole number sent as a JSON integer or as its decimal text, held to [low, high]; fallback
// when it is neither (a fraction, a word, absent).
[[nodiscard]] qint64 boundedWholeNumber(const Value &value, qint64 low, qint64 high, qint64 fallback);

// The microseconds of a wire time (seconds and nanoseconds), held to the service's range.
[[nodiscard]] qint64 boundedMicros(qint64 seconds, qint64 nanos);

// A time sent as milliseconds (integer or text), held to the service's range.
[[nodiscard]] Timestamp boundedMillisTime(const Value &value);

} // namespace ivra::firebase
