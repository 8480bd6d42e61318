#pragma once

#include "study_items.h"

#include <ui_kit/lists/lazy_list.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {
class IvraFloatingAdd;
class IvraPage;
class IvraScrollArea;
class ShadowHolder;
} // namespace ivra::kit

namespace ivra::study {

// The set lists' presentation: two tabs of rows, their empty and loading states, the floating
// add button. It knows nothing of documents; rows are built as the list reaches them.
class IvraStudySetsView final : public QWidget {
    Q_OBJECT
public:
    using Rows = std::shared_ptr<kit::IvraLazyList<IvraStudyItem>>; // null while loading

    static constexpr int kAskAhead = 6; // rows before the end that already ask for more
    static constexpr int kBatch = 12; // rows built at a time
    static constexpr int kMinRowPx = 98; // a card of one title line, its padding and gap
    static constexpr int kBuildAheadPx = 400;
    static constexpr int kMaxWidth = 820;

    struct Data {
        int tab = 0; // 0 quizzes, 1 flashcards
        Rows quizzes;
        Rows cards;
        std::optional<int> quizzesTotal;
        std::optional<int> cardsTotal;
        bool quizzesMore = false;
        bool cardsMore = false;
    };
    struct Actions {
        std::function<void(int)> onTab;
        std::function<void()> onBack;
        std::function<void(int)> onOpenQuiz;
        std::function<void(int)> onEditQuiz;
        std::function<void(int)> onOpenCards;
        std::function<void(int)> onEditCards;
        std::function<void()> onNewQuiz;
        std::function<void()> onNewCards;
        std::function<void(int)> onMore;
    };

    // haptics feels the taps; clock times the rows' entrance.
    IvraStudySetsView(QWidget *parent, Actions actions, ui::Haptics *haptics, const Clock &clock);

    void setData(Data data);
    [[nodiscard]] const Data &data() const { return m_data; }

    // What the list shows now, for tests and screenshots.
    [[nodiscard]] QStringList tabLabels() const;
    [[nodiscard]] int builtRows() const { return m_built; }
    [[nodiscard]] bool showsFloatingAdd() const;
    [[nodiscard]] bool showsMoreSpinner() const { return m_tailSpinner; }
    [[nodiscard]] QWidget *rowCard(int index) const;
    [[nodiscard]] kit::IvraScrollArea *scrollArea() const { return m_scroll; }
    // Builds rows up to the end of the scrolled view (and a little beyond).
    void ensureRows();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] const Rows &selected() const;
    [[nodiscard]] bool selectedMore() const;
    void rebuild();
    void buildRow(int k);
    void askMore();

    Actions m_actions;
    ui::Haptics *m_haptics;
    Data m_data;
    kit::IvraStaggerGate m_gate;
    bool m_asking = false;
    int m_built = 0;
    bool m_tailSpinner = false;
    kit::IvraPage *m_page;
    kit::IvraScrollArea *m_scroll;
    kit::ShadowHolder *m_list = nullptr; // paints the cards' shadows
    QVBoxLayout *m_rows = nullptr;
    QPointer<QWidget> m_segmented;
    QList<QPointer<QWidget>> m_cards;
    kit::IvraFloatingAdd *m_add;
};

} // namespace ivra::study
