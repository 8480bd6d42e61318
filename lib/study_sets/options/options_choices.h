#pragma once

#include <QString>
#include <QStringList>

// The options dialogs' choices without widgets: what the chips store and what is sent.
namespace ivra::study::options {

inline constexpr double kDefaultCount = 20;
inline constexpr double kMinCount = 5;
inline constexpr double kMaxFileCount = 100;
inline constexpr int kMixed = 3;

// "easy", "moderate", "hard", else "mixed".
[[nodiscard]] QString levelFor(int index);
// The stored label's place among the shown labels; a label not shown (none, or one of another
// language after a language change) counts as mixed.
[[nodiscard]] int difficultyIndex(const QStringList &selected, const QStringList &shownLabels);
// The quiz type's stored value: fixed texts, in Arabic only while the locale is exactly "ar".
[[nodiscard]] QString typeValue(bool trueFalse, const QString &localeText);
[[nodiscard]] bool isTrueFalse(const QStringList &selected, const QString &localeText);
// The picked file's name: its own trimmed, else the path's last segment.
[[nodiscard]] QString pickedFileName(const QString &deviceName, const QString &path);

} // namespace ivra::study::options
