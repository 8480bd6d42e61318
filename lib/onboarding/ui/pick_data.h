#pragma once

#include <onboarding/flow/pick_lists.h>

#include <QList>
#include <QMap>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::onboarding {

// The country and university lists of the app's assets, read once per run on first use and
// shared by every picker. A list that cannot be read is tried again on the next load.
QCoro::Task<std::optional<QList<Country>>> loadCountries();
QCoro::Task<std::optional<QMap<QString, QList<University>>>> loadUniversities();

// The country's name in the interface's name language, else English; the code itself while the
// list is not loaded or does not know it.
[[nodiscard]] QString _countryName(const QString &code);

// The asset files; tests point them elsewhere.
struct PickAssets {
    QString countries = QStringLiteral("assets/jsons/countries.json");
    QString universities = QStringLiteral("assets/jsons/universities.json");
};
void setPickAssetsForTest(const PickAssets &assets);

} // namespace ivra::onboarding
