#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QString>

namespace ivra::ui {

inline constexpr char kBackgroundTimeChannel[] = "ivraai/background_time";

// Host side of the background-time channel. A desktop app is not suspended in the background,
// so "begin" and "end" have nothing to obtain or release and answer null at once.
[[nodiscard]] Result<Value> backgroundTimeHost(const QString &method, const Value &arguments);

} // namespace ivra::ui
