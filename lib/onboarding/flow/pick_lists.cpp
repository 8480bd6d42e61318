/*
 * Reads the country and university lists from JSON, narrows them by a search text and puts the
 * countries in display order. The parsers turn raw bytes into plain value lists, which
 * rankCountries and filterUniversities then take as input. Search text and candidates both pass
 * through _norm before they are compared, so case, Arabic vowel marks and extra white space do not
 * decide a match. Nothing is kept between calls except constant tables and patterns.
 */
#include "pick_lists.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

namespace ivra::onboarding {

namespace {

// The position in this list is the rank, so reordering it reorders the unsearched country list.
const QStringList kFixedRanking { "SA", "AE", "KW", "QA", "BH", "OM", "EG", "JO", "IQ", "MA", "DZ", "TN", "LB", "PS",
    "SY", "YE", "LY", "SD", "US", "GB", "CA", "IN", "PK" };

} // namespace

QString _norm(const QString &text)
{
    // Static, so both patterns are built once and not for every name compared during a search.
    static const QRegularExpression marks(QStringLiteral("[\u064B-\u0652]"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    return text.toLower().remove(marks).replace(spaces, QStringLiteral(" ")).trimmed();
}

QString _flag(const QString &code)
{
    QString flag;
    for (QChar c : code.toUpper()) {
        // Moves A..Z onto the regional indicator symbols, a pair of which shows as a flag: "SA"
        // gives U+1F1F8 U+1F1E6. The offset has meaning for these letters alone, and nothing here
        // checks the input.
        const char32_t symbol = 0x1F1E6 + (c.unicode() - u'A');
        flag += QString::fromUcs4(&symbol, 1);
    }
    return flag;
}

QString countryNameKey(const QString &locale)
{
    if (locale.startsWith(QLatin1String("zh")))
        return QStringLiteral("zh");
    // Turkish and German have voice files and interface texts but are not in this list, so they
    // show English country names.
    for (const char *code : { "ar", "es", "fr", "hi" }) {
        if (locale == QLatin1String(code))
            return locale;
    }
    return QStringLiteral("en");
}

QString displayedName(const Country &country, const QString &key)
{
    // A missing key yields an empty string, so an absent name and an empty one both fall back to
    // English.
    const QString name = country.names.value(key);
    return name.isEmpty() ? country.names.value(QStringLiteral("en")) : name;
}

QStringList countryRanking(const QString &deviceRegion)
{
    static const QMap<QString, QString> kRetired { { "BU", "MM" }, { "DD", "DE" }, { "FX", "FR" }, { "TP", "TL" },
        { "YD", "YE" }, { "ZR", "CD" } };
    QStringList ranking;
    const QString region = kRetired.value(deviceRegion.toUpper(), deviceRegion.toUpper());
    // Leaves out an empty region and numeric ones such as "419". A region that is also in the
    // fixed list then occurs twice, which does no harm: indexOf finds the first place, so it ranks
    // 0.
    if (region.size() == 2)
        ranking.append(region);
    return ranking + kFixedRanking;
}

QList<Country> rankCountries(
    const QList<Country> &countries, const QString &search, const QString &key, const QString &deviceRegion)
{
    const QString q = _norm(search);
    QList<Country> shown;
    for (const Country &c : countries) {
        // Names match on a part, in the shown language or in English, but the code has to match
        // whole: "sa" finds SA by its code, "s" does not.
        if (q.isEmpty() || _norm(displayedName(c, key)).contains(q)
            || _norm(c.names.value(QStringLiteral("en"))).contains(q) || _norm(c.code) == q)
            shown.append(c);
    }
    const QStringList ranking = countryRanking(deviceRegion);
    const auto rank = [&ranking](const Country &c) {
        const qsizetype at = ranking.indexOf(c.code);
        // Any number above the longest ranking (24 entries) puts unlisted countries last; they tie
        // there and are sorted by name.
        return at < 0 ? 1000 : at;
    };
    // Rank counts only without a search. Stable, so countries with equal names keep the order of
    // the input.
    std::ranges::stable_sort(shown, [&](const Country &a, const Country &b) {
        if (q.isEmpty() && rank(a) != rank(b))
            return rank(a) < rank(b);
        return displayedName(a, key) < displayedName(b, key); // code-unit order
    });
    return shown;
}

QString shownName(const University &university, bool arabic)
{
    return arabic && university.second ? *university.second : university.name;
}

University splitUniversity(const QString &entry)
{
    // Only the first bar splits: "A|B|C" becomes "A" and "B|C". An entry without a bar has no
    // second name.
    const qsizetype bar = entry.indexOf(QLatin1Char('|'));
    if (bar < 0)
        return { entry, std::nullopt };
    return { entry.left(bar), entry.mid(bar + 1) };
}

QList<University> filterUniversities(const QList<University> &all, const QString &search)
{
    const QString q = _norm(search);
    if (q.isEmpty())
        return all;
    QList<University> shown;
    for (const University &u : all) {
        if (_norm(u.name).contains(q) || (u.second && _norm(*u.second).contains(q)))
            shown.append(u);
    }
    return shown;
}

std::optional<QList<Country>> parseCountries(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    // Broken JSON and a wrong top-level type both give no list, while a valid empty array gives an
    // empty one, so a caller can tell the two apart.
    if (error.error != QJsonParseError::NoError || !doc.isArray())
        return std::nullopt;
    QList<Country> list;
    for (const QJsonValue &row : doc.array()) {
        // A row that is not an object becomes an empty object here, has no code and is dropped
        // below.
        const QJsonObject object = row.toObject();
        Country country { object.value(QStringLiteral("c")).toString(), {} };
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key() != QLatin1String("c") && it.value().isString())
                country.names.insert(it.key(), it.value().toString());
        }
        if (!country.code.isEmpty())
            list.append(country);
    }
    return list;
}

std::optional<QMap<QString, QList<University>>> parseUniversities(const QByteArray &json)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    QMap<QString, QList<University>> byCountry;
    const QJsonObject object = doc.object();
    for (auto it = object.begin(); it != object.end(); ++it) {
        QList<University> list;
        // A value that is not an array reads as an empty one, so its country still gets an entry,
        // with no universities.
        for (const QJsonValue &entry : it.value().toArray()) {
            if (entry.isString())
                list.append(splitUniversity(entry.toString()));
        }
        byCountry.insert(it.key(), list);
    }
    return byCountry;
}

QString deviceRegion()
{
    return QLocale::territoryToCode(QLocale::system().territory()).toUpper();
}

} // namespace ivra::onboarding
