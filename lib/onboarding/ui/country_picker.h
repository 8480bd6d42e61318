#pragma once

#include <onboarding/flow/pick_lists.h>

#include <QWidget>

#include <functional>
#include <optional>

namespace ivra::onboarding {

class PickList;
class PickTile;

// The searchable country list: the device's region and the countries most students pick first,
// then the rest by name. Tapping a row hands its code to onPick.
class CountryPicker final : public QWidget {
    Q_OBJECT
public:
    CountryPicker(QWidget *parent, std::optional<QString> selected, std::function<void(const QString &)> onPick);

    void setSelected(const std::optional<QString> &code);
    [[nodiscard]] PickList *list() const { return m_list; }
    // The row of a code that is shown; null otherwise.
    [[nodiscard]] PickTile *tile(const QString &code) const;
    // The codes in the order shown.
    [[nodiscard]] QStringList shownCodes() const;

private:
    void refresh();

    std::optional<QString> m_selected;
    std::function<void(const QString &)> m_onPick;
    PickList *m_list;
    std::optional<QList<Country>> m_countries;
    QStringList m_shown;
    QList<PickTile *> m_tiles; // in the order of m_shown
};

} // namespace ivra::onboarding
