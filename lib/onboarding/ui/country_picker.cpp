/*
 * Loads the countries once, in the background, and builds the ranked rows from them each time the
 * search changes. m_shown and m_tiles are filled together in refresh(), so one index serves both;
 * setSelected() and tile() rely on that.
 */
#include "country_picker.h"

#include "pick_data.h"
#include "pick_list.h"
#include "pick_tile.h"

#include <i18n/localizations.h>
#include <onboarding/flow/onboarding_texts.h>

#include <QPointer>
#include <QVBoxLayout>

namespace ivra::onboarding {

namespace {

// The load can outlast the picker, and take holds a bare pointer to it, so it is called only while
// the picker still lives. A load that brings nothing leaves the list as it was.
QCoro::Task<> fillCountries(QPointer<CountryPicker> picker, std::function<void(QList<Country>)> take)
{
    auto countries = co_await loadCountries();
    if (picker && countries)
        take(std::move(*countries));
}

} // namespace

CountryPicker::CountryPicker(
    QWidget *parent, std::optional<QString> selected, std::function<void(const QString &)> onPick)
    : QWidget(parent)
    , m_selected(std::move(selected))
    , m_onPick(std::move(onPick))
    , m_list(new PickList(this, _tr(QStringLiteral("country_h")), [this] { refresh(); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    (void)fillCountries(this, [this](QList<Country> countries) {
        m_countries = std::move(countries);
        refresh();
    });
}

void CountryPicker::setSelected(const std::optional<QString> &code)
{
    // Kept as well as passed to the tiles, because the next refresh() builds new tiles from it.
    m_selected = code;
    for (int i = 0; i < m_tiles.size(); ++i)
        m_tiles[i]->setSelected(m_shown[i] == code);
}

PickTile *CountryPicker::tile(const QString &code) const
{
    const qsizetype i = m_shown.indexOf(code);
    return i < 0 ? nullptr : m_tiles[i];
}

QStringList CountryPicker::shownCodes() const
{
    return m_shown;
}

void CountryPicker::refresh()
{
    // The search can call this before the countries are in; the load calls it again once they are.
    if (!m_countries)
        return;
    const QString key = countryNameKey(i18n::FFLocalizations::of().languageCode());
    const QList<Country> shown = rankCountries(*m_countries, m_list->search(), key, deviceRegion());
    QList<QWidget *> rows;
    m_shown.clear();
    m_tiles.clear();
    for (const Country &country : shown) {
        const QString code = country.code;
        // The second line of a row, left empty when the names are already shown in English.
        const QString english = country.names.value(QStringLiteral("en"));
        auto *tile = new PickTile(nullptr, { .emoji = _flag(code) }, displayedName(country, key),
            key == QLatin1String("en") ? QString() : english, m_selected == code, false);
        tile->setOnTap([this, code] {
            // Takes the keys off the child that has them before the pick is reported.
            if (QWidget *focused = focusWidget())
                focused->clearFocus();
            m_onPick(code);
        });
        rows.append(tile);
        m_tiles.append(tile);
        m_shown.append(code);
    }
    m_list->setRows(rows);
}

} // namespace ivra::onboarding
