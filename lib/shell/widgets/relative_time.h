#pragma once

#include <QString>

namespace ivra::shell {

// "5 minutes ago" and its kin for a time elapsedMs before now, in one of the app's languages
// ("en", "ar", "hi", "es", "fr", "zh_Hant", "tr", "de") or their short forms ("en_short",
// "ar_short", "hi_short", "es_short", "fr_short", "de_short"); any other locale reads English.
// A time in the future counts as just now.
[[nodiscard]] QString relativeTimeText(qint64 elapsedMs, const QString &locale);

} // namespace ivra::shell
