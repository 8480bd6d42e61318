#include <i18n/text_table.h>
#include <whiteboard/page/page_texts.h>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

using namespace ivra::i18n;
using ivra::whiteboard::wbErrorToast;

namespace {

constexpr const char *kColumns[kTableLanguages] = { "en", "ar", "es", "fr", "hi", "zh", "tr", "de" };

} // namespace

// The widgets' tables are namespace-level objects, so loading the module lists them all.
TEST(TextTablesTest, EveryWidgetTableIsListedUnderItsOwnName)
{
    QStringList names;
    for (const TextTable *table : textTables())
        names.append(table->name().toString());
    EXPECT_EQ(QSet(names.begin(), names.end()).size(), names.size()) << names.join(", ").toStdString();
    for (const char *expected : { "sheets", "sign-in", "saved", "solve", "scanner", "expainer", "cropalertdraft",
             "ivraaimodels", "thinking", "storage" })
        EXPECT_TRUE(names.contains(QString::fromLatin1(expected))) << expected;
}

// No table leaves a cell empty on purpose: every text exists in all eight languages, so the
// English fallback only ever covers a mistake.
TEST(TextTablesTest, EveryKeyIsUniqueAndHasAllEightLanguages)
{
    for (const TextTable *table : textTables()) {
        const std::string name = table->name().toString().toStdString();
        QSet<QString> keys;
        for (const TextRow &row : table->rows()) {
            const QString key = QString::fromUtf16(row.key);
            EXPECT_FALSE(key.isEmpty()) << name;
            EXPECT_FALSE(keys.contains(key)) << name << ": " << key.toStdString() << " twice";
            keys.insert(key);
            for (std::size_t column = 0; column < kTableLanguages; ++column)
                EXPECT_FALSE(QStringView(row.texts[column]).isEmpty())
                    << name << ": " << key.toStdString() << " has no " << kColumns[column] << " text";
        }
    }
}

// The app runs on a computer: no text asks the student to hold, lock or put down a phone. A
// microphone ("माइक्रोफ़ोन") is not a phone.
TEST(TextTablesTest, NoTextSpeaksOfAPhone)
{
    static const QRegularExpression phone(QStringLiteral(
        R"(\b[Pp]hone|iPhone|[Tt]éléphone|[Tt]eléfono|\b[Tt]elefon|\bHandy\b|هاتف|جوال|手機|(?<![\p{L}\p{M}])फ़?ोन)"));
    for (const TextTable *table : textTables()) {
        for (const TextRow &row : table->rows()) {
            for (std::size_t column = 0; column < kTableLanguages; ++column) {
                const QString text = QString::fromUtf16(row.texts[column]);
                EXPECT_FALSE(phone.match(text).hasMatch())
                    << table->name().toString().toStdString() << ": " << QString::fromUtf16(row.key).toStdString()
                    << " (" << kColumns[column] << ") " << text.toStdString();
            }
        }
    }
    // The whiteboard speaks Arabic and English from its own texts.
    for (const bool arabic : { false, true })
        EXPECT_FALSE(phone.match(wbErrorToast(QStringLiteral("heard_nothing"), arabic).text).hasMatch());
}
