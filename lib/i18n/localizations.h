#pragma once

#include <core/change_notifier.h>

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra {
class Preferences;
}

namespace ivra::i18n {

// An interface locale: language code plus optional script ("Hant") and country ("SA").
struct Locale {
    QString language;
    QString script;
    QString country;

    // "zh_Hant", "ar_SA", "en": the form every comparison of interface languages uses.
    [[nodiscard]] QString textForm() const;
    friend bool operator==(const Locale &, const Locale &) = default;
};

// "zh_Hant" -> language "zh", script "Hant"; a code without "_" is a language alone.
[[nodiscard]] Locale createLocale(const QString &code);

// Inline texts a screen passes for the six languages that carry them.
struct VariableTexts {
    // Initialised members let a screen name only the languages it has.
    QString english = {};
    QString arabic = {};
    QString hindi = {};
    QString spanish = {};
    QString french = {};
    QString chineseTraditional = {};
};

// The interface texts of the generated screens in the interface language, and the stored
// choice of that language. There is one current instance; FFLocalizationsDelegate::load
// replaces it.
class FFLocalizations {
public:
    explicit FFLocalizations(Locale locale);

    // The instance for the current interface locale ("en" until a locale is loaded).
    [[nodiscard]] static const FFLocalizations &of();
    // Rebuild whatever shows interface texts when this notifies: the locale changed.
    [[nodiscard]] static ChangeNotifier &localeChanged();

    // "en", "ar", "hi", "es", "fr", "zh_Hant", "tr", "de": the language index is the position.
    [[nodiscard]] static const QStringList &languages();

    [[nodiscard]] const Locale &locale() const { return m_locale; }
    [[nodiscard]] QString languageCode() const { return m_locale.textForm(); }
    // 0 (English) for a locale outside languages().
    [[nodiscard]] int languageIndex() const;

    // The key's text in this language; English when that is missing or empty; empty for an
    // unknown key.
    [[nodiscard]] QString getText(const QString &key) const;
    // Turkish and German have no inline texts, so they show the English one.
    [[nodiscard]] QString getVariableText(const VariableTexts &texts) const;

    // The locale of the code stored in prefs; absent when none (or an empty one) is stored.
    [[nodiscard]] static std::optional<Locale> getStoredLocale(const Preferences &prefs);
    static void storeLocale(Preferences &prefs, const QString &code);

private:
    Locale m_locale;
};

// Which locales the app offers and how one becomes the current interface locale.
class FFLocalizationsDelegate {
public:
    // en, ar, hi, es, fr, zh with script Hant, tr, de.
    [[nodiscard]] static const QList<Locale> &supportedLocales();
    // A text form ending in "_" counts without it.
    [[nodiscard]] static bool isSupported(const Locale &locale);
    [[nodiscard]] static bool isSupported(const QString &textForm);
    // The supported locale that serves a wanted one: the same text form, else the same
    // language and script, else the same language, else English.
    [[nodiscard]] static Locale resolve(const Locale &wanted);
    [[nodiscard]] static Locale fromQLocale(const QLocale &locale);
    // Makes the locale current: sets the Arabic typeface flag, lays the application out right
    // to left for Arabic, and notifies localeChanged() when the text form changed.
    static const FFLocalizations &load(const Locale &locale);
};

} // namespace ivra::i18n
