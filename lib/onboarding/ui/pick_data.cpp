/*
 * Reads the two JSON assets and keeps the parsed lists in optionals at file scope, which the
 * functions here share. Each loader parses only while its optional is empty and hands out a copy.
 * _countryName only looks at the country list and never starts a load.
 */
#include "pick_data.h"

#include <i18n/localizations.h>
#include <ui_kit/kit/asset_path.h>

#include <QFile>

namespace ivra::onboarding {

namespace {

PickAssets g_assets;
std::optional<QList<Country>> g_countries;
std::optional<QMap<QString, QList<University>>> g_universities;

// A file that does not open gives empty bytes, so the parser alone decides whether there is a
// list.
QByteArray readAsset(const QString &asset)
{
    QFile file(kit::ivraAssetPath(asset));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

QCoro::Task<std::optional<QList<Country>>> loadCountries()
{
    if (!g_countries)
        g_countries = parseCountries(readAsset(g_assets.countries));
    // A copy: the task would move out of the cache.
    std::optional<QList<Country>> countries = g_countries;
    co_return countries;
}

QCoro::Task<std::optional<QMap<QString, QList<University>>>> loadUniversities()
{
    if (!g_universities)
        g_universities = parseUniversities(readAsset(g_assets.universities));
    std::optional<QMap<QString, QList<University>>> universities = g_universities;
    co_return universities;
}

QString _countryName(const QString &code)
{
    if (!g_countries)
        return code;
    const QString key = countryNameKey(i18n::FFLocalizations::of().languageCode());
    for (const Country &country : *g_countries) {
        if (country.code == code)
            return displayedName(country, key);
    }
    return code;
}

void setPickAssetsForTest(const PickAssets &assets)
{
    g_assets = assets;
    // Without the resets the loaders would keep giving the lists read from the earlier paths.
    g_countries.reset();
    g_universities.reset();
}

} // namespace ivra::onboarding
