/*
 * Checks tables of texts that are looked up by key, with one column for each language. A TextTable
 * is built over static rows and a name, and it stays in the list from textTables() for as long as
 * it lives. The tests switch the language between calls on one table, so text() has to follow the
 * current language each time. Missing keys come back as the key itself and are logged under the
 * table's name.
 */
#include "use_locale.h"

#include <i18n/text_pick.h>
#include <i18n/text_table.h>

#include <core/log.h>

#include <algorithm>

using namespace ivra;
using namespace ivra::i18n;

namespace {

class TextTableTest : public LocaleTest { };

// The columns follow the order of ivraPick: en, ar, es, fr, hi, zh, tr, de. The second row leaves
// es, hi, tr and de empty to bring out the fallback to English.
constexpr TextRow kRows[] = {
    { u"save", { u"Save", u"حفظ", u"Guardar", u"Enregistrer", u"सेव करें", u"儲存", u"Kaydet", u"Speichern" } },
    { u"gaps", { u"Gap", u"فجوة", u"", u"Trou", u"", u"缺口", u"", u"" } },
};

QStringList languagesOf(const TextRow &row)
{
    // Empty cells are kept, because ivraPick goes by position and a dropped cell would shift the
    // later languages.
    QStringList languages;
    for (const char16_t *text : row.texts)
        languages.append(QString::fromUtf16(text));
    return languages;
}

TEST_F(TextTableTest, PicksTheInterfaceLanguageWithEnglishForAnEmptyCell)
{
    const TextTable table(u"pick", kRows);
    struct Case {
        const char *locale;
        QStringView save;
        QStringView gaps;
    };
    const Case cases[] = {
        { "en", u"Save", u"Gap" },
        { "ar", u"حفظ", u"فجوة" },
        { "es", u"Guardar", u"Gap" },
        { "fr", u"Enregistrer", u"Trou" },
        { "hi", u"सेव करें", u"Gap" },
        { "zh_Hant", u"儲存", u"缺口" },
        { "zh_Hans_CN", u"儲存", u"缺口" }, // any Chinese locale reads the Traditional column
        { "tr", u"Kaydet", u"Gap" },
        { "de", u"Speichern", u"Gap" },
        { "ar_SA", u"Save", u"Gap" }, // a country code counts as English
        { "pt", u"Save", u"Gap" },
    };
    for (const Case &c : cases) {
        useLocale(QString::fromLatin1(c.locale));
        EXPECT_EQ(table.text("save"), c.save.toString()) << c.locale;
        EXPECT_EQ(table.text("gaps"), c.gaps.toString()) << c.locale;
    }
}

TEST_F(TextTableTest, AgreesWithIvraPickOnEveryRowAndLocale)
{
    // The widgets picked with ivraPick before they shared this lookup; what they show must not change.
    const TextTable table(u"agree", kRows);
    // ar_SA and pt have no column, so the two lookups must also agree on their fallback.
    for (const char *locale : { "en", "ar", "es", "fr", "hi", "zh_Hant", "tr", "de", "ar_SA", "pt" }) {
        useLocale(QString::fromLatin1(locale));
        for (const TextRow &row : kRows)
            EXPECT_EQ(table.text(QString::fromUtf16(row.key)), i18n::ivraPick(languagesOf(row)))
                << locale << ' ' << QString::fromUtf16(row.key).toStdString();
    }
}

TEST_F(TextTableTest, AMissingKeyShowsTheKeyAndIsLoggedOncePerTableAndKey)
{
    const TextTable sheets(u"missing-a", kRows);
    const TextTable other(u"missing-b", kRows);
    LogCapture logs;
    // Six lookups of one key across three languages may leave only one log line.
    for (const char *locale : { "en", "ar", "de" }) {
        useLocale(QString::fromLatin1(locale));
        EXPECT_EQ(sheets.text("nope"), "nope") << locale;
        EXPECT_EQ(sheets.text("nope"), "nope") << locale;
    }
    EXPECT_EQ(sheets.text("typo"), "typo");
    EXPECT_EQ(other.text("nope"), "nope");
    // An empty key is treated like any missing one: it is returned as it is and also logged.
    EXPECT_EQ(sheets.text(""), "");
    // The lines come in the order of the first misses. The same key in the other table gets its
    // own line.
    EXPECT_EQ(logs.lines(),
        QStringList({ "missing-a: no text for nope", "missing-a: no text for typo", "missing-b: no text for nope",
            "missing-a: no text for " }));
}

TEST_F(TextTableTest, ATableIsListedWhileItLives)
{
    // Counts by address, so a result of 1 also means that the table isn't listed twice.
    const auto listed = [](const TextTable *table) { return std::ranges::count(textTables(), table); };
    // Other tables may already be alive, so the size is compared with this one instead of with
    // zero.
    const std::size_t before = textTables().size();
    {
        // The new table must be last in the list, and it must be gone again when this block ends.
        const TextTable table(u"listed", kRows);
        EXPECT_EQ(listed(&table), 1);
        EXPECT_EQ(textTables().back()->name().toString(), "listed");
        EXPECT_EQ(textTables().back()->rows().size(), std::size(kRows));
        ASSERT_NE(table.find(u"gaps"), nullptr);
        // Column 3 is French.
        EXPECT_EQ(QString::fromUtf16(table.find(u"gaps")->texts[3]), "Trou");
        EXPECT_EQ(table.find(u"Save"), nullptr) << "keys are case-sensitive";
    }
    EXPECT_EQ(textTables().size(), before);
}

} // namespace
