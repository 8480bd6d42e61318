#pragma once

#include <ui_kit/kit/colors.h>

#include <QColor>

// The onboarding scenes' own colours; the rest are the kit's.
namespace ivra::onboarding {

// The avatars' letter discs, in order.
inline constexpr QColor kAvatarColours[]
    = { kit::argb(0xFFFF8A65), kit::argb(0xFF4DB6AC), kit::argb(0xFFBA68C8), kit::argb(0xFFFFB74D) };
inline constexpr QColor kReviewDotIdle = kit::argb(0xFFD5D9E6);
inline constexpr QColor kChartAxis = kit::argb(0xFFC9CEDB);
// The phone of the notification scene and its wallpaper, top to bottom.
inline constexpr QColor kPhoneFrame = kit::argb(0xFF0B0E24);
inline constexpr QColor kWallpaperTop = kit::argb(0xFF2A2F7B);
inline constexpr QColor kWallpaperMiddle = kit::argb(0xFF6A5ACD);
inline constexpr QColor kWallpaperBottom = kit::argb(0xFFFF9A8B);
// The camera of the snap scene and the note it sees.
inline constexpr QColor kCameraDark = kit::argb(0xFF0E1330);
inline constexpr QColor kCameraVignette = kit::argb(0xFF2B3474);
inline constexpr QColor kNotePaper = kit::argb(0xFFFFFDF6);
inline constexpr QColor kStudyChipFill = kit::argb(0xFFF3F4F8);
inline constexpr QColor kStudyChipBorder = kit::argb(0xFFE2E5EE);
inline constexpr QColor kStreakOrange = kit::argb(0xFFF57C00);
inline constexpr QColor kTiltedCard = kit::argb(0xFFDCE1FF);
// The tutor scene's little whiteboard.
inline constexpr QColor kBoardPaper = kit::argb(0xFFFDFDFC);
inline constexpr QColor kBoardDark = kit::argb(0xFF17181C);
inline constexpr QColor kBoardBlue = kit::argb(0xFF3B7DDD);

} // namespace ivra::onboarding
