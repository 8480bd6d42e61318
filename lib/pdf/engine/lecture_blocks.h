#pragma once

#include <QString>
#include <QStringList>

namespace ivra::pdf {

// A paragraph cut into pieces of at most maxLength UTF-16 units where its sentences allow,
// whole sentences packed together (joined by a space, or by nothing in Chinese, Japanese or
// Korean text); a sentence longer than that is cut at a space, or hard.
[[nodiscard]] QStringList pieces(const QString &paragraph, qsizetype maxLength);

} // namespace ivra::pdf
