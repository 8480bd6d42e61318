#pragma once

#include <i18n/text_table.h>

#include <QList>
#include <QPair>
#include <QString>

namespace ivra::onboarding {

extern const i18n::TextTable kOnboardingTexts;

// Placeholder values, filled in this order: "{name}" -> the first name and so on.
using Placeholders = QList<QPair<QString, QString>>;

// The key's text for an interface locale in its text form ("ar", "zh_Hant"). Only the eight
// table languages match, exactly; any other locale reads English. An unknown key is shown as is.
[[nodiscard]] QString onboardingText(const QString &locale, const QString &key);

// The key's text in the interface language with every "{name}" of the map replaced by the
// value in a Unicode isolate; a placeholder without a value stays visible. An Arabic "لـ" before
// a placeholder is joined to the value as Arabic writes it ("لـ{x}" with "العلوم": "للعلوم").
[[nodiscard]] QString _tr(const QString &key, const Placeholders &values = {});

// The language of the voice files: "zh" for any Chinese locale, the locale itself for the
// other seven, else "en".
[[nodiscard]] QString voiceLangFor(const QString &locale);
[[nodiscard]] QString _voiceLang();

// True exactly when the interface locale is "ar".
[[nodiscard]] bool _isAr();

} // namespace ivra::onboarding
