/*
 * Checks the choice of one text from a list in which the position stands for the language.
 * useLocale() sets the interface language, and ivraPick() then returns the matching entry, or the
 * first one, English, when that entry is empty or the list is too short.
 */
#include "use_locale.h"

#include <i18n/text_pick.h>

using namespace ivra::i18n;

namespace {

class TextPickTest : public LocaleTest { };

// Each entry is its own language code, so the result tells which position was read. The order
// isn't that of FFLocalizations::languages(): Hindi is at 4 here and at 2 there.
const QStringList kEight = { "en", "ar", "es", "fr", "hi", "zh", "tr", "de" };

TEST_F(TextPickTest, PicksTheEntryOfTheInterfaceLanguage)
{
    struct Case {
        const char *locale;
        const char *lang;
        QString picked;
        bool isAr;
    };
    const Case cases[] = {
        { "en", "en", "en", false },
        { "ar", "ar", "ar", true },
        { "es", "es", "es", false },
        { "fr", "fr", "fr", false },
        { "hi", "hi", "hi", false },
        { "zh_Hant", "zh", "zh", false },
        { "tr", "tr", "tr", false },
        { "de", "de", "de", false },
        { "ar_SA", "en", "en", false },
        { "zh_Hans_CN", "zh", "zh", false },
        { "pt", "en", "en", false },
    };
    for (const Case &c : cases) {
        useLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(ivraLang(), c.lang) << c.locale;
        EXPECT_EQ(ivraPick(kEight), c.picked) << c.locale;
        EXPECT_EQ(ivraIsAr(), c.isAr) << c.locale;
    }
}

TEST_F(TextPickTest, MissingOrEmptyEntriesShowEnglish)
{
    useLocale("es");
    EXPECT_EQ(ivraPick({ "Save", "حفظ" }), "Save") << "a two-entry list in Spanish";
    EXPECT_EQ(ivraPick({ "Save", "حفظ", "" }), "Save");
    EXPECT_EQ(ivraPick({ "Save", "حفظ", "Guardar" }), "Guardar");
    useLocale("de");
    EXPECT_EQ(ivraPick({ "Save", "", "", "", "", "", "", "" }), "Save");
    // With no English entry to fall back on, the result is an empty text.
    EXPECT_EQ(ivraPick({}), "");
}

} // namespace
