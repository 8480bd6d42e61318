/*
 * Holds the process-wide interface locale and answers text lookups in it. resolve() maps a wanted
 * locale onto a supported one, and load() replaces the instance behind of() and then notifies. The
 * order of languages() is shared: it fixes languageIndex(), the slots in getVariableText() and the
 * supported list, whose first entry is the last fallback.
 */
#include "localizations.h"

#include <i18n/translations.h>
#include <i18n/typeface.h>

#include <core/preferences.h>

#include <QGuiApplication>

namespace ivra::i18n {

namespace {

const QString kLocaleStorageKey = QStringLiteral("__locale_key__");

// load() assigns into this one object, so references handed out by of() stay valid and show the
// new locale.
FFLocalizations &current()
{
    static FFLocalizations instance { Locale { QStringLiteral("en"), {}, {} } };
    return instance;
}

} // namespace

QString Locale::textForm() const
{
    QString out = language;
    if (!script.isEmpty())
        out += QLatin1Char('_') + script;
    if (!country.isEmpty())
        out += QLatin1Char('_') + country;
    return out;
}

Locale createLocale(const QString &code)
{
    const QLatin1Char separator('_');
    if (!code.contains(separator))
        return Locale { code, {}, {} };
    // Whatever follows the last "_" lands in script: "ar_SA" gets script "SA" and no country, and
    // textForm() still gives "ar_SA" back.
    return Locale { code.section(separator, 0, 0), code.section(separator, -1), {} };
}

FFLocalizations::FFLocalizations(Locale locale)
    : m_locale(std::move(locale))
{
}

const FFLocalizations &FFLocalizations::of()
{
    return current();
}

ChangeNotifier &FFLocalizations::localeChanged()
{
    static ChangeNotifier notifier;
    return notifier;
}

const QStringList &FFLocalizations::languages()
{
    static const QStringList codes
        = { QStringLiteral("en"), QStringLiteral("ar"), QStringLiteral("hi"), QStringLiteral("es"),
              QStringLiteral("fr"), QStringLiteral("zh_Hant"), QStringLiteral("tr"), QStringLiteral("de") };
    return codes;
}

int FFLocalizations::languageIndex() const
{
    return qMax(0, languages().indexOf(languageCode()));
}

QString FFLocalizations::getText(const QString &key) const
{
    const auto &table = i18n::kTranslationsMap();
    const auto entry = table.constFind(key);
    if (entry == table.cend())
        return {};
    const QString text = entry->value(languageCode());
    return text.isEmpty() ? entry->value(QStringLiteral("en")) : text;
}

QString FFLocalizations::getVariableText(const VariableTexts &texts) const
{
    // Needs one slot for each entry of languages(), in the same order. The two empty ones are "tr"
    // (6) and "de" (7); they keep the index in range and fall through to English.
    const QString byIndex[]
        = { texts.english, texts.arabic, texts.hindi, texts.spanish, texts.french, texts.chineseTraditional, {}, {} };
    const QString &text = byIndex[languageIndex()];
    return text.isEmpty() ? texts.english : text;
}

std::optional<Locale> FFLocalizations::getStoredLocale(const Preferences &prefs)
{
    const std::optional<QString> code = prefs.getString(kLocaleStorageKey);
    if (!code || code->isEmpty())
        return std::nullopt;
    return createLocale(*code);
}

void FFLocalizations::storeLocale(Preferences &prefs, const QString &code)
{
    // Only writes the preference; the current locale stays until load() is called.
    prefs.setString(kLocaleStorageKey, code);
}

const QList<Locale> &FFLocalizationsDelegate::supportedLocales()
{
    static const QList<Locale> locales = [] {
        QList<Locale> out;
        for (const QString &code : FFLocalizations::languages())
            out.append(createLocale(code));
        return out;
    }();
    return locales;
}

bool FFLocalizationsDelegate::isSupported(const Locale &locale)
{
    return isSupported(locale.textForm());
}

bool FFLocalizationsDelegate::isSupported(const QString &textForm)
{
    // Otherwise the match is exact: "ar_SA" is not supported here, though resolve() serves it with
    // "ar".
    return FFLocalizations::languages().contains(textForm.endsWith(QLatin1Char('_')) ? textForm.chopped(1) : textForm);
}

Locale FFLocalizationsDelegate::resolve(const Locale &wanted)
{
    const QList<Locale> &supported = supportedLocales();
    for (const Locale &l : supported) {
        if (l.textForm() == wanted.textForm())
            return l;
    }
    // Catches a form with a country: "zh_Hant_TW" equals no supported text form but matches
    // "zh_Hant" on language and script.
    if (!wanted.script.isEmpty()) {
        for (const Locale &l : supported) {
            if (l.language == wanted.language && l.script == wanted.script)
                return l;
        }
    }
    // Script and country no longer count, so "ar_SA" gets "ar" and "zh_Hans_CN" gets "zh_Hant",
    // the one Chinese entry.
    for (const Locale &l : supported) {
        if (l.language == wanted.language)
            return l;
    }
    return supported.first();
}

Locale FFLocalizationsDelegate::fromQLocale(const QLocale &locale)
{
    const QString name = locale.name(); // "zh_TW", "ar_SA", "C"
    // "C" has no "_", so the whole name becomes the language, which resolve() sends to English.
    const QString language = name.section(QLatin1Char('_'), 0, 0);
    const QString country = name.contains(QLatin1Char('_')) ? name.section(QLatin1Char('_'), 1, 1) : QString();
    // Only Chinese needs its script to find the right supported locale.
    QString script;
    if (locale.script() == QLocale::TraditionalHanScript || locale.script() == QLocale::SimplifiedHanScript)
        script = QLocale::scriptToCode(locale.script());
    return Locale { language, script, country };
}

const FFLocalizations &FFLocalizationsDelegate::load(const Locale &locale)
{
    const bool arabic = locale.language == QLatin1String("ar");
    i18n::IvraType::setArabic(arabic);
    QGuiApplication::setLayoutDirection(arabic ? Qt::RightToLeft : Qt::LeftToRight);
    // Must be compared before the assignment below overwrites the old locale. Listeners run last,
    // when the typeface flag, layout direction and instance are all new, so what they rebuild
    // reads consistent state.
    const bool changed = current().languageCode() != locale.textForm();
    current() = FFLocalizations(locale);
    if (changed)
        FFLocalizations::localeChanged().notifyListeners();
    return current();
}

} // namespace ivra::i18n
