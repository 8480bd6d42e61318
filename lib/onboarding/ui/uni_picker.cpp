/*
 * Loads one country's universities asynchronously and builds the tiles the student picks from. The
 * constructor and a country change start a load; its answer, a new selection and the list's
 * callback all end in refresh, which rebuilds the rows from the stored entries. Until the first
 * answer arrives, refresh does nothing.
 */
#include "uni_picker.h"

#include "onb_style.h"
#include "pick_data.h"
#include "pick_list.h"
#include "pick_tile.h"

#include <onboarding/flow/onboarding_texts.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QPointer>
#include <QVBoxLayout>

namespace ivra::onboarding {

namespace {

const QString kOther = QStringLiteral("Other");

// Arguments are taken by value so they last across the wait. The picker is checked before take
// runs, since take holds it as a raw pointer. A failed load gives an empty list, as does a country
// without entries.
QCoro::Task<> fillUniversities(
    QPointer<UniPicker> picker, QString country, std::function<void(QString, QList<University>)> take)
{
    const auto all = co_await loadUniversities();
    if (!picker)
        co_return;
    take(country, all ? all->value(country) : QList<University>());
}

} // namespace

UniPicker::UniPicker(
    QWidget *parent, QString country, std::optional<QString> selected, std::function<void(const University &)> onPick)
    : QWidget(parent)
    , m_country(std::move(country))
    , m_selected(std::move(selected))
    , m_onPick(std::move(onPick))
    , m_list(new PickList(this, _tr(QStringLiteral("uni_h")), [this] { refresh(); }))
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_list);
    load();
}

void UniPicker::setCountry(const QString &country)
{
    if (country == m_country)
        return;
    // The old country's rows stay up until the new answer replaces them.
    m_country = country;
    load();
}

void UniPicker::setSelected(const std::optional<QString> &selected)
{
    if (selected == m_selected)
        return;
    m_selected = selected;
    refresh();
}

void UniPicker::load()
{
    (void)fillUniversities(this, m_country, [this](const QString &country, QList<University> entries) {
        // An answer for a country the student has since changed is dropped.
        if (country != m_country)
            return;
        m_entries = std::move(entries);
        refresh();
    });
}

QStringList UniPicker::shownTitles() const
{
    QStringList titles;
    for (const PickTile *tile : m_tiles)
        titles.append(tile->title());
    return titles;
}

void UniPicker::refresh()
{
    if (!m_entries)
        return;
    using namespace style;
    const QList<University> shown = filterUniversities(*m_entries, m_list->search());
    const bool arabic = _isAr();
    QList<QWidget *> rows;
    m_tiles.clear();
    m_noMatch = shown.isEmpty();
    // With no match the note comes first and the Other row still follows, so there is something to
    // pick.
    if (m_noMatch) {
        auto *note
            = kit::sheets::styledLabel(_tr(QStringLiteral("uni_none")), typeface(14.5, 600, alpha(Qt::white, 0.75)));
        note->setAlignment(Qt::AlignCenter);
        note->setContentsMargins(18, 14, 18, 10);
        rows.append(note);
    }
    const auto pick = [this](const University &value) {
        // Focus leaves the child that holds it before the callback runs.
        if (QWidget *focused = focusWidget())
            focused->clearFocus();
        m_onPick(value);
    };
    for (const University &uni : shown) {
        const QString title = shownName(uni, arabic);
        // The subtitle is whichever name the title does not show: the second name, or nothing,
        // under the main name, and the main name under the second.
        const QString subtitle = title == uni.name ? uni.second.value_or(QString()) : uni.name;
        auto *tile = new PickTile(nullptr,
            { .icon = icons::solid::kSchool, .iconColor = alpha(Qt::white, 0.8), .selectedIconColor = kit::kNavy },
            title, subtitle, m_selected == title, false);
        tile->setOnTap([pick, uni] { pick(uni); });
        rows.append(tile);
        m_tiles.append(tile);
    }
    // Compared with the fixed key, not the translated title, so the choice holds in either
    // language.
    const bool otherChosen = m_selected == kOther;
    auto *other = new PickTile(nullptr,
        { .icon = icons::round::kEdit, .iconColor = kit::kMint, .selectedIconColor = kit::kNavy },
        _tr(QStringLiteral("uni_other")), _tr(QStringLiteral("uni_other_s")), otherChosen, !otherChosen);
    other->setOnTap([pick] { pick({ kOther }); });
    rows.append(other);
    m_tiles.append(other);
    m_list->setRows(rows);
}

} // namespace ivra::onboarding
