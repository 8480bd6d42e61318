#pragma once

#include "uploaded_file.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::base {

// Readers of the labelled AI answer texts. Pure, and total on any input: a missing marker
// gives the documented empty result, never a failure.

[[nodiscard]] std::optional<QString> extractTitle(const QString &text);
[[nodiscard]] std::optional<QString> extractSubject(const std::optional<QString> &text);
[[nodiscard]] std::optional<QString> extractContent(const QString &text);
// Flashcard pairs "Q:[question] A:{answer}", paired by position.
[[nodiscard]] QStringList extractQAs(const QString &text);
[[nodiscard]] QStringList extractQsForQuizzes(const QString &text);
[[nodiscard]] QString extractHighlights(const QString &text);
[[nodiscard]] QString extractKey(const QString &text);
// The first emoji code point (one or two UTF-16 units).
[[nodiscard]] std::optional<QString> extractEmoji(const QString &text);

// Elapsed whole seconds; absent without a start or when the difference does not fit.
[[nodiscard]] std::optional<qint64> timeReq(std::optional<qint64> start, qint64 end);

[[nodiscard]] QString fileToBase64String(const FFUploadedFile &file);
[[nodiscard]] FFUploadedFile base64toFile(const QString &base64);

} // namespace ivra::base
