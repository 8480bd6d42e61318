#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::onboarding {

// One row of the country list: its ISO code and its names by language ("en", "ar", ...).
struct Country {
    QString code;
    QMap<QString, QString> names;
};

// One university: its name and, for some, a second name (the Arabic one in Arab countries).
struct University {
    QString name;
    std::optional<QString> second;
    friend bool operator==(const University &, const University &) = default;
};

// Lower case, no Arabic vowel marks (U+064B..U+0652), white-space runs as one space, trimmed.
[[nodiscard]] QString _norm(const QString &text);

// The flag emoji of a two-letter code.
[[nodiscard]] QString _flag(const QString &code);

// The language whose country names are shown: "zh" for Chinese, "ar", "es", "fr", "hi" as
// they are, English for every other locale.
[[nodiscard]] QString countryNameKey(const QString &locale);

// The country's name in that language, else its English name.
[[nodiscard]] QString displayedName(const Country &country, const QString &key);

// The device region (retired codes replaced by their successors) followed by the fixed list.
[[nodiscard]] QStringList countryRanking(const QString &deviceRegion);

// The countries the search text finds, in the order the list shows them: by rank and then
// name with no search, by name with one.
[[nodiscard]] QList<Country> rankCountries(
    const QList<Country> &countries, const QString &search, const QString &key, const QString &deviceRegion);

// The name a university is shown by: in Arabic its second name when it has one.
[[nodiscard]] QString shownName(const University &university, bool arabic);

// "Name|Second name" split at the first "|".
[[nodiscard]] University splitUniversity(const QString &entry);

[[nodiscard]] QList<University> filterUniversities(const QList<University> &all, const QString &search);

// The country list's and the university list's JSON; absent when it cannot be read.
[[nodiscard]] std::optional<QList<Country>> parseCountries(const QByteArray &json);
[[nodiscard]] std::optional<QMap<QString, QList<University>>> parseUniversities(const QByteArray &json);

// The platform locale's region code, upper case.
[[nodiscard]] QString deviceRegion();

} // namespace ivra::onboarding
