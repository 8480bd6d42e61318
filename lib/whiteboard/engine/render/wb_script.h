#pragma once

#include <QString>
#include <Qt>

#include <vector>

namespace ivra::whiteboard {

// Whether any character lies in the Arabic blocks the board's fonts cover: U+0600–06FF,
// 0750–077F, 08A0–08FF, FB50–FDFF, FE70–FEFF.
[[nodiscard]] bool hasArabic(QStringView text);

// A stretch of text in code units.
struct TextRun {
    qsizetype start = 0;
    qsizetype length = 0;
};

// The stretches of Arabic words in text, each with the white space between its words.
[[nodiscard]] std::vector<TextRun> arabicRuns(QStringView text);

// Right to left when the first strong letter (Arabic, or an ASCII letter) is Arabic; digits,
// signs and other scripts are skipped; left to right when there is none.
[[nodiscard]] Qt::LayoutDirection directionOf(QStringView text);

} // namespace ivra::whiteboard
