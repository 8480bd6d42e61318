#pragma once

#include <onboarding/flow/pick_lists.h>

#include <QWidget>

#include <functional>
#include <optional>

namespace ivra::onboarding {

class PickList;
class PickTile;

// The searchable university list of one country, always ending in an "Other" row. In Arabic an
// entry with a second name shows that name. A tap hands on the entry with both its names.
class UniPicker final : public QWidget {
    Q_OBJECT
public:
    UniPicker(QWidget *parent, QString country, std::optional<QString> selected,
        std::function<void(const University &)> onPick);

    void setCountry(const QString &country);
    void setSelected(const std::optional<QString> &selected);
    [[nodiscard]] PickList *list() const { return m_list; }
    // The titles in the order shown, "Other" last; the no-match note is not a row.
    [[nodiscard]] QStringList shownTitles() const;
    [[nodiscard]] bool showsNoMatch() const { return m_noMatch; }

private:
    void load();
    void refresh();

    QString m_country;
    std::optional<QString> m_selected;
    std::function<void(const University &)> m_onPick;
    PickList *m_list;
    std::optional<QList<University>> m_entries;
    QList<PickTile *> m_tiles;
    bool m_noMatch = false;
};

} // namespace ivra::onboarding
