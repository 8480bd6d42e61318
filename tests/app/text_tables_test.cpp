#include <i18n/text_table.h>

#include <gtest/gtest.h>

#include <QSet>

using namespace ivra::i18n;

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
