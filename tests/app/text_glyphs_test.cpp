#include <i18n/localizations.h>
#include <i18n/text_table.h>
#include <i18n/translations.h>
#include <i18n/typeface.h>
#include <sign_in/api/language_select_widget.h>
#include <solve/translation/solution_translation.h>

#include <ui/text/app_fonts.h>

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QTextLayout>

using namespace ivra;

namespace {

// The interface languages in the widget tables' column order, as locale codes (the
// translation table's column names).
constexpr const char *kLocales[i18n::kTableLanguages] = { "en", "ar", "es", "fr", "hi", "zh_Hant", "tr", "de" };

// The screens set text from regular to extra bold; a weight can change the fallback font.
constexpr int kWeights[] = { 400, 800 };

bool hasNotdef(const QList<QGlyphRun> &runs)
{
    for (const QGlyphRun &run : runs) {
        if (run.glyphIndexes().contains(0))
            return true;
    }
    return false;
}

// The characters of text that font, with the fallback fonts Qt finds through fontconfig, can
// only draw as an empty box. Control and format characters (line breaks, joiners) draw nothing
// anyway, so their .notdef does not count.
QString missingGlyphs(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine())
        line.setLineWidth(1e6);
    layout.endLayout();
    if (!hasNotdef(layout.glyphRuns()))
        return {};
    QString missing;
    for (qsizetype i = 0; i < text.size();) {
        const char32_t ucs4 = text.at(i).isHighSurrogate() && i + 1 < text.size()
            ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
            : text.at(i).unicode();
        const int length = QChar::requiresSurrogates(ucs4) ? 2 : 1;
        const QChar::Category category = QChar::category(ucs4);
        if (category != QChar::Other_Control && category != QChar::Other_Format
            && hasNotdef(layout.glyphRuns(int(i), length)) && !missing.contains(text.mid(i, length)))
            missing += text.mid(i, length);
        i += length;
    }
    return missing;
}

QString describe(const QString &missing)
{
    QStringList codes;
    for (const char32_t ucs4 : missing.toUcs4())
        codes << QStringLiteral("U+%1").arg(uint(ucs4), 4, 16, QLatin1Char('0')).toUpper();
    return QStringLiteral("%1 (%2)").arg(missing, codes.join(QLatin1Char(' ')));
}

// Hindi and Traditional Chinese have no glyphs in the app's own fonts: they come from the Noto
// fonts set-up installs, through fontconfig's fallback, and emoji from Noto Color Emoji. Each
// text is laid out with the app font of the interface language it is shown in (Outfit, or
// Tajawal in Arabic).
class TextGlyphsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QStringList families = ui::registerAppFonts().families;
        ASSERT_TRUE(families.contains(QStringLiteral("Outfit")) && families.contains(QStringLiteral("Tajawal")))
            << "the app fonts are not installed: run scripts/setup.sh";
    }
    void TearDown() override { useLocale(QStringLiteral("en")); }

    static void useLocale(const QString &code) { i18n::FFLocalizationsDelegate::load(i18n::createLocale(code)); }

    // Records where text shows empty boxes in the app font of the current interface language.
    void check(const QString &where, const QString &text)
    {
        for (const int weight : kWeights) {
            const QString missing = missingGlyphs(text, i18n::ivraFont(16, weight).font);
            if (!missing.isEmpty()) {
                m_faults << QStringLiteral("%1 (weight %2): %3").arg(where, QString::number(weight), describe(missing));
                return;
            }
        }
    }
    void expectNoFaults() const
    {
        EXPECT_TRUE(m_faults.isEmpty()) << m_faults.size() << " texts show empty boxes:\n"
                                        << m_faults.join(QLatin1Char('\n')).toStdString();
    }

private:
    QStringList m_faults;
};

TEST_F(TextGlyphsTest, EveryTranslationTableTextHasGlyphsInItsLanguage)
{
    const i18n::TranslationsMap &table = i18n::kTranslationsMap();
    ASSERT_FALSE(table.isEmpty());
    for (const char *locale : kLocales) {
        const QString code = QString::fromLatin1(locale);
        useLocale(code);
        for (auto entry = table.cbegin(); entry != table.cend(); ++entry) {
            if (const auto text = entry->constFind(code); text != entry->cend())
                check(QStringLiteral("translations / %1 / %2").arg(entry.key(), code), *text);
        }
    }
    expectNoFaults();
}

TEST_F(TextGlyphsTest, EveryWidgetTableTextHasGlyphsInItsLanguage)
{
    ASSERT_FALSE(i18n::textTables().empty());
    for (std::size_t column = 0; column < i18n::kTableLanguages; ++column) {
        const QString code = QString::fromLatin1(kLocales[column]);
        useLocale(code);
        for (const i18n::TextTable *table : i18n::textTables()) {
            for (const i18n::TextRow &row : table->rows())
                check(QStringLiteral("%1 / %2 / %3").arg(table->name(), QString::fromUtf16(row.key), code),
                    QString::fromUtf16(row.texts[column]));
        }
    }
    expectNoFaults();
}

// The pickers show every language's name in its own script, whatever the interface language.
TEST_F(TextGlyphsTest, LanguageNamesInThePickersHaveGlyphsInEveryInterfaceLanguage)
{
    QStringList names;
    for (const sign_in::IvraLanguage &language : sign_in::ivraLanguages())
        names << language.name;
    for (const QString &language : solve::translationLanguages())
        names << solve::_langLabel(language);
    for (const char *locale : kLocales) {
        useLocale(QString::fromLatin1(locale));
        for (const QString &name : std::as_const(names))
            check(QStringLiteral("language picker / %1 / %2").arg(name, QString::fromLatin1(locale)), name);
    }
    expectNoFaults();
}

} // namespace
