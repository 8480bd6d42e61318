#pragma once

namespace ivra::kit {

// Windows at least this wide count as tablets; below it every framing wrapper is a no-op.
inline constexpr double kWideScreenMinWidth = 700;

} // namespace ivra::kit
