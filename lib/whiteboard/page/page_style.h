#pragma once

#include <QColor>
#include <QMargins>

// The whiteboard screens' fixed colours; the brand colours come from the palette.
namespace ivra::whiteboard::wbcolor {

inline const QColor kPaper { 0xFD, 0xFD, 0xFC };
inline const QColor kDarkText { 0x2B, 0x2D, 0x33 };
inline const QColor kMuted { 0x9A, 0xA0, 0xAA };
inline const QColor kNearBlack { 0x17, 0x18, 0x1C };
inline const QColor kErrorTop { 0xE5, 0x48, 0x4D };
inline const QColor kErrorBottom { 0xC2, 0x30, 0x3B };

} // namespace ivra::whiteboard::wbcolor

namespace ivra::whiteboard {

// Where the page's parts sit: the header row, and under the board the parts above the ask row,
// each with its gap below.
struct WbPageLayout {
    QMargins header;
    int headerTitleGap;
    QMargins bottom;
    int thinkingBelow;
    int hintBelow;
    int chipBelow;
    int shareBelow;
    int askRowMaxWidth;
    int askRowGap;
    // Toasts keep clear of the page's sides and of the ask row.
    int toastSide;
    int toastAboveBottom;
};

inline constexpr WbPageLayout kWbPageLayout {
    .header = { 14, 6, 14, 6 },
    .headerTitleGap = 8,
    .bottom = { 16, 8, 16, 12 },
    .thinkingBelow = 10,
    .hintBelow = 8,
    .chipBelow = 10,
    .shareBelow = 10,
    .askRowMaxWidth = 560,
    .askRowGap = 10,
    .toastSide = 16,
    .toastAboveBottom = 90,
};

// How long the page's toasts stay: a longer one has more to read.
struct WbToastTimes {
    int shortMs;
    int longMs;
};

inline constexpr WbToastTimes kWbToastTimes { .shortMs = 4000, .longMs = 7000 };

} // namespace ivra::whiteboard
