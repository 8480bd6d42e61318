#pragma once

#include <QString>

namespace ivra::lectures {

// A lecture's length from its "timer" in milliseconds: "45 s" below a minute, else "12 min",
// "1 h 05 min"; empty for zero or less. Minutes and seconds round halves away from zero.
[[nodiscard]] QString lectureLengthText(qint64 milliseconds);

} // namespace ivra::lectures
