#pragma once

// The kit's widgets include this one header for their texts, typefaces and text direction.
#include <i18n/script.h>
#include <i18n/typeface.h>

#include <QString>
#include <QStringList>

namespace ivra::i18n {

// The interface language as the eight-language lists count it: "en", "ar", "es", "fr", "hi",
// "zh" (any Chinese locale), "tr", "de"; a locale with a country code counts as English.
[[nodiscard]] QString ivraLang();

// The position of ivraLang() in the order en, ar, es, fr, hi, zh, tr, de.
[[nodiscard]] int ivraPickIndex();

// The entry of the interface language from a list in the order en, ar, es, fr, hi, zh, tr,
// de; the English entry 0 when that one is missing or empty.
[[nodiscard]] QString ivraPick(const QStringList &texts);

// True exactly when the interface locale is "ar".
[[nodiscard]] bool ivraIsAr();

} // namespace ivra::i18n
