#include "onboarding_texts.h"

#include <core/bidi.h>
#include <i18n/localizations.h>

#include <array>

namespace ivra::onboarding {

namespace {

constexpr std::array<const char16_t *, i18n::kTableLanguages> kLocales
    = { u"en", u"ar", u"es", u"fr", u"hi", u"zh_Hant", u"tr", u"de" };

QString interfaceLocale()
{
    return i18n::FFLocalizations::of().languageCode();
}

const QString kLam = QStringLiteral("لـ");

// Arabic writes the preposition "لـ" as one word with the word after it: that word's article
// "ال" loses its alif ("للعلوم"), and its lam too before a word that starts with one ("للغات").
// A word in another script follows after a space.
QString joinedToLam(const QString &word)
{
    if (word.isEmpty())
        return kLam;
    if (word.startsWith(u"ال"))
        return u'ل' + word.mid(word.startsWith(u"الل") ? 2 : 1);
    if (word.front().script() == QChar::Script_Arabic)
        return u'ل' + word;
    return kLam + u' ' + word;
}

} // namespace

QString onboardingText(const QString &locale, const QString &key)
{
    const i18n::TextRow *row = kOnboardingTexts.find(key);
    if (!row)
        return key;
    std::size_t column = 0;
    for (std::size_t i = 0; i < kLocales.size(); ++i) {
        if (locale == QStringView(kLocales[i]))
            column = i;
    }
    return QString::fromUtf16(row->texts[column]);
}

QString _tr(const QString &key, const Placeholders &values)
{
    QString text = onboardingText(interfaceLocale(), key);
    for (const auto &[name, value] : values) {
        const QString placeholder = QLatin1Char('{') + name + QLatin1Char('}');
        text = fillIsolated(text, kLam + placeholder, joinedToLam(value));
        text = fillIsolated(text, placeholder, value);
    }
    return text;
}

QString voiceLangFor(const QString &locale)
{
    if (locale.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    for (const char *code : { "en", "ar", "es", "fr", "hi", "tr", "de" }) {
        if (locale == QLatin1String(code))
            return locale;
    }
    return QStringLiteral("en");
}

QString _voiceLang()
{
    return voiceLangFor(interfaceLocale());
}

bool _isAr()
{
    return interfaceLocale() == QLatin1String("ar");
}

} // namespace ivra::onboarding
