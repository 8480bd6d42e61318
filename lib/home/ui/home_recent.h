#pragma once

#include "home_glass.h"

#include <home/home_activity.h>

#include <ui_kit/kit/pressable.h>

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QStackedLayout;

namespace ivra::home {

// The row's second line: the kind's label, the sub and the age, each once and only when not
// empty, joined with "  ·  ".
[[nodiscard]] QString recentMeta(const IvraActivity &item);

// One recent item: the kind's chip, the title, the meta line and a chevron.
class HomeRecentRow final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr int kHeight = 62;
    // haptics feels the tap; nullptr: not felt.
    HomeRecentRow(QWidget *parent, IvraActivity item, bool hairline, ui::Haptics *haptics, std::function<void()> onTap);
    [[nodiscard]] const IvraActivity &item() const { return m_item; }
    void setHairline(bool hairline);
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    IvraActivity m_item;
    bool m_hairline;
};

// The glass card of recent activity: a spinner while loading (a line instead once loading has
// gone unanswered for long), a line when empty, else the rows in one or two columns.
class HomeRecentCard final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the rows' taps; nullptr: not felt.
    HomeRecentCard(QWidget *parent, int columns, ui::Haptics *haptics, std::function<void(int)> onTap);
    void setItems(const std::optional<std::vector<IvraActivity>> &items, bool unanswered = false);
    // Moves the rows there are into the new number of columns.
    void setColumns(int columns);
    [[nodiscard]] const std::vector<HomeRecentRow *> &rows() const { return m_rows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void place();

    int m_columns;
    ui::Haptics *m_haptics;
    std::function<void(int)> m_onTap;
    std::optional<std::vector<IvraActivity>> m_items;
    bool m_unanswered = false;
    bool m_filled = false;
    QWidget *m_body;
    QGridLayout *m_grid;
    QWidget *m_note = nullptr; // the spinner or the empty line, in place of rows
    std::vector<HomeRecentRow *> m_rows;
    Glass m_glass { 24 };
};

} // namespace ivra::home
