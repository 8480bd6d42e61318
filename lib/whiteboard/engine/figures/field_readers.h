#pragma once

#include <whiteboard/api/lesson.h>

#include <QStringList>

#include <initializer_list>
#include <optional>

namespace ivra::whiteboard::figures {

// Lenient readers of a figure's JSON params: none fails, each gives its empty value instead.

// The value of the first key (in list order) that is present and not null; nothing when the
// params is not a map.
[[nodiscard]] Value fgAny(const Value &params, std::initializer_list<const char *> keys);
// A list's elements as trimmed texts (null as "", empty ones kept), a non-blank text as one
// text (never split), anything else as nothing.
[[nodiscard]] QStringList fgStrs(const Value &value);
[[nodiscard]] const ValueList &fgList(const Value &value);
// The boolean true or false, or the exact texts "true" and "false"; nothing for the rest.
[[nodiscard]] std::optional<bool> fgBoolN(const Value &value);
[[nodiscard]] bool fgBool(const Value &value, bool fallback);
// Nothing for null; otherwise the colour role of the value, ink when it names none.
[[nodiscard]] std::optional<InkColor> fgColorN(const Value &value);

} // namespace ivra::whiteboard::figures
