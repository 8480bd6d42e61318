#pragma once

#include <QColor>

// The overlays' default colours; a caller's options may give others.
namespace ivra::ui {

inline constexpr QColor kSnackBarBackground { 0x32, 0x32, 0x32 };
inline constexpr QColor kDialogBarrier { 0, 0, 0, 128 };
inline constexpr QColor kSheetBarrier { 0, 0, 0, 138 };

} // namespace ivra::ui
