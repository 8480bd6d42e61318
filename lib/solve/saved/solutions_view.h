#pragma once

#include "solution_item.h"

#include <core/change_notifier.h>

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QStackedWidget;
class QVBoxLayout;

namespace ivra::kit {
class IvraScrollArea;
class ShadowHolder;
class IvraSearchField;
} // namespace ivra::kit

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The saved solutions, drawn from items alone: header, search field (it holds the query) and the cards in a grid,
// or a spinner before the first list, or the empty card, or the no-match line. It knows
// nothing of the store; the callbacks get the item's position in the list last set.
class IvraSolutionsView final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void(int index)> open;
        std::function<void(int index)> time;
        std::function<void()> add;
        std::function<void()> back;
    };

    enum class Body { Loading, Empty, NoHits, Grid };

    static constexpr int kMaxWidth = 1120;
    static constexpr int kThreeColumns = 1100;
    static constexpr int kTwoColumns = 760;

    // haptics feels the taps.
    IvraSolutionsView(QWidget *parent, Callbacks callbacks, ui::Haptics &haptics);

    // Absent while the feed has not delivered its first list.
    void setItems(std::optional<std::vector<IvraSolutionItem>> items);

    [[nodiscard]] kit::IvraSearchField *searchField() const { return m_search; }
    [[nodiscard]] Body body() const { return m_body; }
    // The positions of the cards shown, in order.
    [[nodiscard]] const std::vector<int> &shown() const { return m_shown; }
    [[nodiscard]] int columns() const { return m_columns; }

    // Columns and insets for an available width.
    [[nodiscard]] static int columnsFor(double width);
    [[nodiscard]] static QMargins insetsFor(double width);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *buildHeader();
    QWidget *buildEmptyCard();
    void refresh();
    void fillGrid();

    Callbacks m_callbacks;
    ui::Haptics &m_haptics;
    std::optional<std::vector<IvraSolutionItem>> m_items;
    std::vector<int> m_shown;
    Body m_body = Body::Loading;
    int m_columns = 1;
    QWidget *m_backdrop;
    kit::ShadowHolder *m_column;
    QVBoxLayout *m_columnLayout;
    ValueNotifier<QString> *m_query;
    kit::IvraSearchField *m_search;
    QStackedWidget *m_stack;
    kit::IvraScrollArea *m_scroll;
    QWidget *m_grid;
    QGridLayout *m_gridLayout;
};

} // namespace ivra::solve
