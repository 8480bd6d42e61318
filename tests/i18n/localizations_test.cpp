/*
 * Checks the interface language from its code to its effect on screen. Codes are split into Locale
 * values, device locales are resolved to a supported one, and the choice is kept in a preferences
 * file. Tests built on LocaleTest switch the language with useLocale() and then read the shared
 * FFLocalizations::of(), so each switch holds until the next. Loading a locale also sets the
 * typeface flag and the layout direction and tells listeners.
 */
#include "use_locale.h"

#include <i18n/typeface.h>

#include <core/preferences.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace ivra::i18n;

namespace {

class LocalizationsTest : public LocaleTest { };

TEST_F(LocalizationsTest, GetTextFallsBackToEnglishThenToEmpty)
{
    struct Case {
        const char *locale;
        const char *key;
        QStringView expected;
    };
    // English steps in both when a language has no text for the key and when its text is empty. An
    // unknown key gives an empty text, neither the key nor English.
    const Case cases[] = {
        { "tr", "25mu8wze", u"Seni özleyeceğiz!" },
        { "tr", "ths5xk4x", u"Continue" }, // no Turkish text
        { "de", "ths5xk4x", u"Continue" },
        { "es", "ths5xk4x", u"Continuar" },
        { "es", "xmcdxv91", u"Continue" }, // empty Spanish text
        { "hi", "xmcdxv91", u"Continue" },
        { "ar", "xmcdxv91", u"اكمل" },
        { "zh_Hant", "huq8wxnd", u"選擇您的語言" }, // looked up as "zh_Hant", not "zh"
        { "fr", "nv4wg2b2", u"1x" }, // English only
        { "pt", "huq8wxnd", u"Choose Your Language" },
        { "en", "zzzzzzzz", u"" },
        { "ar", "", u"" },
    };
    for (const Case &c : cases) {
        useLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(FFLocalizations::of().getText(QString::fromLatin1(c.key)), c.expected.toString())
            << c.locale << ' ' << c.key;
    }
}

TEST_F(LocalizationsTest, VariableTextFollowsTheSixLanguageOrder)
{
    // There are six texts for eight languages: Turkish and German have no field here and show
    // English. "ar_SA" does too, because the whole code is compared and not only its language
    // part.
    const VariableTexts texts { .english = "Welcome, ",
        .arabic = "مرحبا ",
        .hindi = "स्वागत है, ",
        .spanish = "Bienvenido, ",
        .french = "Bienvenue, ",
        .chineseTraditional = "歡迎，" };
    const std::pair<const char *, QString> cases[] = {
        { "en", texts.english },
        { "ar", texts.arabic },
        { "hi", texts.hindi },
        { "es", texts.spanish },
        { "fr", texts.french },
        { "zh_Hant", texts.chineseTraditional },
        { "tr", texts.english },
        { "de", texts.english },
        { "pt", texts.english },
        { "ar_SA", texts.english },
    };
    for (const auto &[locale, expected] : cases) {
        useLocale(QString::fromLatin1(locale));
        EXPECT_EQ(FFLocalizations::of().getVariableText(texts), expected) << locale;
    }
    useLocale("fr");
    // The French field isn't named here, so it stays empty.
    EXPECT_EQ(FFLocalizations::of().getVariableText({ .english = "Continue", .arabic = "اكمل" }), "Continue")
        << "an empty French text shows the English one";
}

TEST(LocaleCodesTest, CodesBecomeLocalesAndSupportIsByTextForm)
{
    struct Case {
        QString code;
        QString language;
        QString script;
        QString textForm;
        int languageIndex;
        bool supported;
    };
    // The index is the place in languages(), checked at the end of this test: zh_Hant is 5 and de
    // is 7. A form not in that list gets 0, the same as English, so the index can't tell "pt" from
    // "en" and support is checked on its own. In sr_Latn_RS the middle part is dropped, which
    // leaves sr_RS.
    const Case cases[] = {
        { "zh_Hant", "zh", "Hant", "zh_Hant", 5, true }, { "de", "de", "", "de", 7, true },
        { "ar", "ar", "", "ar", 1, true }, { "pt", "pt", "", "pt", 0, false }, { "zh", "zh", "", "zh", 0, false },
        { "sr_Latn_RS", "sr", "RS", "sr_RS", 0, false }, // the part after the last "_" is the script
    };
    for (const Case &c : cases) {
        const Locale locale = createLocale(c.code);
        EXPECT_EQ(locale.language, c.language) << c.code.toStdString();
        EXPECT_EQ(locale.script, c.script) << c.code.toStdString();
        EXPECT_EQ(locale.textForm(), c.textForm) << c.code.toStdString();
        EXPECT_EQ(FFLocalizations(locale).languageIndex(), c.languageIndex) << c.code.toStdString();
        EXPECT_EQ(FFLocalizationsDelegate::isSupported(locale), c.supported) << c.code.toStdString();
    }
    // An empty part after the underscore doesn't count: "en_" is treated like "en", and "pt_"
    // stays unsupported.
    EXPECT_TRUE(FFLocalizationsDelegate::isSupported(QStringLiteral("en_")));
    EXPECT_FALSE(FFLocalizationsDelegate::isSupported(QStringLiteral("pt_")));
    // The order is part of the contract, since languageIndex() counts in it.
    EXPECT_EQ(FFLocalizations::languages(), (QStringList { "en", "ar", "hi", "es", "fr", "zh_Hant", "tr", "de" }));
}

TEST(LocaleCodesTest, DeviceLocalesResolveToTheNearestSupportedOne)
{
    // Here the region is ignored: a Saudi device gets "ar", although the code "ar_SA" itself reads
    // English texts. Simplified Chinese goes to zh_Hant as the only Chinese on offer, and a
    // language without any match goes to English.
    const std::pair<QLocale, const char *> cases[] = {
        { QLocale(QLocale::Arabic, QLocale::SaudiArabia), "ar" },
        { QLocale(QLocale::Chinese, QLocale::TraditionalHanScript, QLocale::Taiwan), "zh_Hant" },
        { QLocale(QLocale::Chinese, QLocale::SimplifiedHanScript, QLocale::China), "zh_Hant" },
        { QLocale(QLocale::German, QLocale::Austria), "de" },
        { QLocale(QLocale::English, QLocale::UnitedStates), "en" },
        { QLocale(QLocale::Portuguese, QLocale::Brazil), "en" },
    };
    for (const auto &[device, expected] : cases) {
        EXPECT_EQ(FFLocalizationsDelegate::resolve(FFLocalizationsDelegate::fromQLocale(device)).textForm(), expected)
            << device.name().toStdString();
    }
    EXPECT_EQ(FFLocalizationsDelegate::resolve(createLocale("zh_Hant")).textForm(), "zh_Hant");
}

TEST(StoredLocaleTest, StoredCodeSurvivesARestart)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("prefs.json");
    {
        // The inner block destroys this object before the file is read again, so the code must
        // have reached the disk.
        ivra::Preferences prefs(path);
        EXPECT_FALSE(FFLocalizations::getStoredLocale(prefs));
        FFLocalizations::storeLocale(prefs, "zh_Hant");
    }
    ivra::Preferences prefs(path); // a fresh start reads the file again
    const std::optional<Locale> stored = FFLocalizations::getStoredLocale(prefs);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->language, "zh");
    EXPECT_EQ(stored->script, "Hant");
    // Pins the raw key and value in the file; with another key, a choice saved earlier would no
    // longer be found.
    EXPECT_EQ(prefs.getString("__locale_key__"), "zh_Hant");

    FFLocalizations::storeLocale(prefs, "");
    EXPECT_FALSE(FFLocalizations::getStoredLocale(prefs)) << "an empty code means no choice";
}

TEST_F(LocalizationsTest, LoadingALocaleSetsTypefaceDirectionAndNotifies)
{
    // Counts from here on. The first "ar", "ar_SA" and "fr" each add one and the repeated "ar"
    // adds none, which makes three at the end.
    QSignalSpy changes(&FFLocalizations::localeChanged(), &ivra::ChangeNotifier::changed);

    useLocale("ar");
    EXPECT_TRUE(ivra::i18n::IvraType::arabic());
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);
    EXPECT_EQ(FFLocalizations::of().languageCode(), "ar");
    EXPECT_EQ(changes.count(), 1);

    useLocale("ar");
    EXPECT_EQ(changes.count(), 1) << "the same locale again changes nothing on screen";

    // Typeface and direction go by the language part alone, while the texts for this same code are
    // English.
    useLocale("ar_SA");
    EXPECT_TRUE(ivra::i18n::IvraType::arabic()) << "the flag follows the language code";
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::RightToLeft);

    useLocale("fr");
    EXPECT_FALSE(ivra::i18n::IvraType::arabic());
    EXPECT_EQ(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    EXPECT_EQ(changes.count(), 3);
}

} // namespace
