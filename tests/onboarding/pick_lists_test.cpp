/*
 * Checks the country and university lists of onboarding: text normalising, ranking, search, the
 * language a name is shown in, flags and parsing. The earlier tests feed small hand-made data to
 * these functions, with an eight-country sample behind the ranking cases. The shipped-list tests
 * instead read the JSON under IVRA_ASSET_DIR, so an edit to those assets can fail them with no
 * code changed.
 */
#include <onboarding/flow/pick_lists.h>

#include <QFile>

#include <gtest/gtest.h>

using namespace ivra::onboarding;

namespace {

Country country(const char *code, const char *en, const QString &ar = {})
{
    Country c { QString::fromLatin1(code), { { QStringLiteral("en"), QString::fromUtf8(en) } } };
    // Without an Arabic name the key is left out, not stored empty, which is what lets the Spain
    // check exercise the fallback to English.
    if (!ar.isEmpty())
        c.names.insert(QStringLiteral("ar"), ar);
    return c;
}

QStringList codes(const QList<Country> &list)
{
    QStringList out;
    for (const Country &c : list)
        out.append(c.code);
    return out;
}

// Stored in neither ranked nor name order, so an expected list can only come from sorting. Half
// the entries lack an Arabic name.
const QList<Country> kSample {
    country("ZW", "Zimbabwe"),
    country("AE", "United Arab Emirates", QStringLiteral("الإمارات")),
    country("SA", "Saudi Arabia", QStringLiteral("السعودية")),
    country("FR", "France", QStringLiteral("فرنسا")),
    country("KW", "Kuwait", QStringLiteral("الكويت")),
    country("ES", "Spain"),
    country("AO", "Angola"),
    country("US", "United States"),
};

TEST(PickListsTest, NormLowersDropsArabicVowelMarksAndCollapsesSpaces)
{
    const struct {
        QString in;
        QString out;
    } cases[] = {
        { QStringLiteral("  Saudi   Arabia "), QStringLiteral("saudi arabia") },
        { QStringLiteral("السُّعُودِيَّة"), QStringLiteral("السعودية") },
        { QStringLiteral("a\t\nb"), QStringLiteral("a b") },
        { QString(), QString() },
    };
    // QString treats null and empty as equal, so the last case accepts either.
    for (const auto &c : cases)
        EXPECT_EQ(_norm(c.in), c.out) << c.in.toStdString();
}

// With no region the fixed list gives SA, AE, KW, US, and the rest follow by name: Angola, France,
// Spain, Zimbabwe. A region moves to the front without being repeated, in either letter case, and
// FX counts as FR. A search drops the ranking: the Arabic one expects AE, SA, KW, where the fixed
// list would put SA first.
TEST(PickListsTest, CountriesRankTheDeviceRegionThenTheFixedListThenByName)
{
    const struct {
        const char *name;
        QString region;
        QString search;
        QString key;
        QStringList expected;
    } cases[] = {
        { "region SA", "SA", "", "en", { "SA", "AE", "KW", "US", "AO", "FR", "ES", "ZW" } },
        { "region FR leads", "fr", "", "en", { "FR", "SA", "AE", "KW", "US", "AO", "ES", "ZW" } },
        { "no region", "", "", "en", { "SA", "AE", "KW", "US", "AO", "FR", "ES", "ZW" } },
        { "a retired code", "FX", "", "en", { "FR", "SA", "AE", "KW", "US", "AO", "ES", "ZW" } },
        { "\"Sa\" by name, rank ignored", "SA", "Sa", "en", { "SA" } },
        { "\"an\" sorts by name", "SA", "an", "en", { "AO", "FR" } },
        { "\"sa\" finds the code", "", " SA ", "en", { "SA" } },
        { "Arabic with vowel marks", "", QStringLiteral("السُّعُود"), "ar", { "SA" } },
        { "Arabic names sort in Arabic", "", QStringLiteral("ال"), "ar", { "AE", "SA", "KW" } },
        { "English still matches in Arabic", "", "kuw", "ar", { "KW" } },
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(rankCountries(kSample, c.search, c.key, c.region)), c.expected) << c.name;
}

// The script suffix of zh_Hant is accepted, but ar_SA falls back to English, so a locale isn't
// simply cut at its underscore.
TEST(PickListsTest, OnlyFiveLanguagesHaveTheirOwnCountryNames)
{
    const struct {
        QString locale;
        QString key;
    } cases[]
        = { { "ar", "ar" }, { "zh_Hant", "zh" }, { "hi", "hi" }, { "tr", "en" }, { "de", "en" }, { "ar_SA", "en" } };
    for (const auto &c : cases)
        EXPECT_EQ(countryNameKey(c.locale), c.key) << c.locale.toStdString();
    EXPECT_EQ(displayedName(country("ES", "Spain"), QStringLiteral("ar")), QStringLiteral("Spain"));
}

TEST(PickListsTest, FlagsAreRegionalIndicatorPairs)
{
    // Each letter becomes U+1F1E6 plus its distance from A, whatever its case: S is 18 further,
    // U+1F1F8.
    EXPECT_EQ(_flag(QStringLiteral("sa")), QStringLiteral("🇸🇦"));
    EXPECT_EQ(_flag(QStringLiteral("GB")), QStringLiteral("🇬🇧"));
}

TEST(PickListsTest, UniversitiesSplitAtTheFirstBarAndMatchEitherName)
{
    // Only the first bar separates, so the second stays inside the local name.
    EXPECT_EQ(splitUniversity(QStringLiteral("Cairo University|جامعة القاهرة|x")),
        (University { QStringLiteral("Cairo University"), QStringLiteral("جامعة القاهرة|x") }));
    // No bar means no second name at all, which differs from an empty one.
    EXPECT_EQ(splitUniversity(QStringLiteral("MIT")), (University { QStringLiteral("MIT"), std::nullopt }));
    const QList<University> all { { QStringLiteral("Cairo University"), QStringLiteral("جامعة القاهرة") },
        { QStringLiteral("Ain Shams University"), std::nullopt } };
    EXPECT_EQ(filterUniversities(all, QStringLiteral("  CAIRO ")).size(), 1);
    EXPECT_EQ(filterUniversities(all, QStringLiteral("القاهرة")).size(), 1);
    // Matches both entries, one of which has no second name to look in.
    EXPECT_EQ(filterUniversities(all, QStringLiteral("university")).size(), 2);
    EXPECT_TRUE(filterUniversities(all, QStringLiteral("oxford")).isEmpty());
}

QByteArray shippedAsset(const char *name)
{
    QFile file(QStringLiteral(IVRA_ASSET_DIR "/") + QString::fromLatin1(name));
    // A file that can't be opened yields empty bytes and no message of its own.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(PickListsTest, TheShippedListsReadAndHoldEveryRankedCountry)
{
    const std::optional<QList<Country>> countries = parseCountries(shippedAsset("jsons/countries.json"));
    const auto universities = parseUniversities(shippedAsset("jsons/universities.json"));
    // ASSERT rather than EXPECT, since the lines below dereference both optionals.
    ASSERT_TRUE(countries.has_value());
    ASSERT_TRUE(universities.has_value());
    EXPECT_GT(countries->size(), 240);
    for (const QString &code : countryRanking({})) {
        EXPECT_TRUE(codes(*countries).contains(code)) << code.toStdString();
        // A code that is absent and one with an empty list both fail here, as value() returns a
        // default for a missing key.
        EXPECT_FALSE(universities->value(code).isEmpty()) << code.toStdString();
    }
    // A damaged list is no list, so the picker keeps its spinner instead of showing nothing.
    EXPECT_FALSE(parseCountries("[{\"c\": \"SA\"").has_value());
    // Well-formed JSON with the wrong root is refused too: countries need an array, universities
    // an object.
    EXPECT_FALSE(parseCountries("{}").has_value());
    EXPECT_FALSE(parseUniversities("[]").has_value());
}

TEST(PickListsTest, TheShippedCountryNamesAreNeutralAndChineseIsTraditional)
{
    const std::optional<QList<Country>> countries = parseCountries(shippedAsset("jsons/countries.json"));
    ASSERT_TRUE(countries.has_value());
    // The key goes straight to displayedName, bypassing countryNameKey, so "tr" gives Tayvan here
    // although that function maps it to "en". An unknown code returns a null string, which matches
    // no expected name.
    const auto named = [&](const QString &code, const QString &key) {
        for (const Country &c : *countries) {
            if (c.code == code)
                return displayedName(c, key);
        }
        return QString();
    };
    const struct {
        const char *code;
        const char *key;
        QString name;
    } cases[] = {
        { "TW", "en", QStringLiteral("Taiwan") },
        { "TW", "de", QStringLiteral("Taiwan") },
        { "TW", "tr", QStringLiteral("Tayvan") },
        { "TW", "zh", QStringLiteral("台灣") },
        { "US", "zh", QStringLiteral("美國") },
        { "HK", "en", QStringLiteral("Hong Kong") },
        { "HK", "zh", QStringLiteral("香港") },
        { "US", "en", QStringLiteral("United States") },
    };
    for (const auto &c : cases)
        EXPECT_EQ(named(QString::fromLatin1(c.code), QString::fromLatin1(c.key)), c.name) << c.code << " " << c.key;
    // Every country is named in each of the app's languages.
    for (const Country &c : *countries)
        EXPECT_EQ(c.names.size(), 8) << c.code.toStdString();
}

} // namespace
