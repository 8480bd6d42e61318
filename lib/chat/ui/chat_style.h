#pragma once

#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>

#include <QColor>
#include <QMargins>
#include <QString>

namespace ivra::chat {

// The chat page's look, named by role.
inline constexpr QColor kChatBackground = kit::kDeepNavy;
inline constexpr QColor kChatAccent = kit::kGold;
inline constexpr QColor kChatUserTop = kit::kPeriwinkle;
inline constexpr QColor kChatUserBottom = kit::kIndigo;
inline constexpr QColor kChatAvatarEnd = kit::kNavy;
inline constexpr QColor kChatOnline = kit::kMint;
inline constexpr QColor kChatFailed = kit::kDanger;
inline constexpr QColor kChatPdf = kit::kCoral;
inline constexpr QColor kChatDocument = kit::kCyan;

inline constexpr int kChatMaxWidth = 820;
inline constexpr int kAvatarHeader = 44;
inline constexpr int kAvatarBubble = 30;
// The avatar's glow: its top colour at half alpha, blurred over this share of its size.
struct ChatAvatarGlow {
    double alpha = 0.5;
    double blur = 0.35;

    [[nodiscard]] kit::BoxShadow of(double size) const
    {
        return { .color = kit::withAlpha(kChatUserTop, alpha), .blur = blur * size };
    }
};
inline constexpr ChatAvatarGlow kAvatarGlow;
inline constexpr int kAiBubbleMax = 620; // and 80 % of the screen
inline constexpr int kUserBubbleMax = 560; // and 78 % of the screen
inline constexpr int kBubbleRadius = 20;
inline constexpr int kBubbleCorner = 6; // the corner next to the speaker
inline constexpr int kPhotoHeight = 170;
inline constexpr int kThumb = 64;
inline constexpr int kSendSize = 44;
inline constexpr int kSendMs = 180;
inline constexpr int kChipRowHeight = 46;
// The messages' column, and the suggestion chips' wrapping rows under it with their gaps.
inline constexpr QMargins kMessageListPadding { 14, 8, 14, 8 };
inline constexpr QMargins kChipRowPadding { 14, 2, 14, 4 };
inline constexpr int kChipGap = 8;
inline constexpr int kChipLineGap = 6;
inline constexpr int kChipDelayMs = 35; // × the chip's index
inline constexpr int kChipEnterMs = 260;
inline constexpr int kDotMs = 460;
inline constexpr int kDotStaggerMs = 160;
inline constexpr int kStatusPulseMs = 900;

// The icon of a topic or saved chat of that kind.
[[nodiscard]] uint ivraChatKindIcon(const QString &kind);

} // namespace ivra::chat
