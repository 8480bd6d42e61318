#pragma once

#include <QColor>

// The whiteboard screens' fixed colours; the brand colours come from the palette.
namespace ivra::whiteboard::wbcolor {

inline const QColor kPaper { 0xFD, 0xFD, 0xFC };
inline const QColor kDarkText { 0x2B, 0x2D, 0x33 };
inline const QColor kMuted { 0x9A, 0xA0, 0xAA };
inline const QColor kNearBlack { 0x17, 0x18, 0x1C };
inline const QColor kErrorTop { 0xE5, 0x48, 0x4D };
inline const QColor kErrorBottom { 0xC2, 0x30, 0x3B };

} // namespace ivra::whiteboard::wbcolor
