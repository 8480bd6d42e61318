#pragma once

#include <QtGlobal>

namespace ivra {

// The most memory the process has held in RAM so far, in bytes (Linux: VmHWM); 0 when the
// system does not say.
[[nodiscard]] qint64 peakResidentBytes();

} // namespace ivra
