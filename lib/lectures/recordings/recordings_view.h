#pragma once

#include "recording_item.h"

#include <core/change_notifier.h>
#include <ui_kit/scaffold/stagger_gate.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QVBoxLayout;

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {
class IvraFloatingAdd;
class IvraPage;
class IvraScrollArea;
class ShadowHolder;
class IvraSearchField;
} // namespace ivra::kit

namespace ivra::lectures {

// The recordings list, drawn from items alone: search field, cards built as the list scrolls to
// them, a footer that pages, the empty state and the floating Record button. The callbacks get
// the item's position in the list last set.
class IvraRecordingsView final : public QWidget {
    Q_OBJECT
public:
    struct Callbacks {
        std::function<void()> onBack; // none inside the tab shell: no back button
        std::function<void()> onRecord;
        std::function<void(int index)> onOpen;
        std::function<void(int index)> onEdit;
        std::function<void(int index, QWidget *anchor)> onShare;
        std::function<void(bool all)> onLoadMore;
    };

    enum class Body { Loading, Empty, List };

    static constexpr int kMaxWidth = 820;
    static constexpr int kAskAhead = 5; // cards before the end that already ask for a page
    static constexpr int kBatch = 8; // cards built at a time
    static constexpr int kMinCardPx = 150; // a card without a preview, with its gap
    static constexpr int kBuildAheadPx = 400;

    // haptics feels the taps; clock times the cards' entrance.
    IvraRecordingsView(QWidget *parent, Callbacks callbacks, ui::Haptics *haptics, const Clock &clock);

    // items: absent while the first page loads; more: the feed can load more.
    void setItems(std::optional<std::vector<IvraRecordingItem>> items, bool more);

    // What the list shows now, for tests and screenshots.
    [[nodiscard]] Body body() const { return m_body; }
    [[nodiscard]] const std::vector<int> &hits() const { return m_hits; }
    [[nodiscard]] int builtCards() const { return m_built; }
    [[nodiscard]] QWidget *card(int n) const;
    [[nodiscard]] bool showsNoHits() const { return m_noHits; }
    [[nodiscard]] bool showsMoreSpinner() const { return m_footerSpinner; }
    [[nodiscard]] bool showsHint() const { return m_footerHint; }
    [[nodiscard]] kit::IvraSearchField *searchField() const { return m_search; }
    [[nodiscard]] kit::IvraPage *page() const { return m_page; }
    [[nodiscard]] kit::IvraFloatingAdd *recordButton() const { return m_add; }
    [[nodiscard]] kit::IvraScrollArea *scrollArea() const { return m_scroll; }
    // Builds cards down to the end of the scrolled view (and a little beyond).
    void ensureCards();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QString query() const;
    void rebuild(int keep);
    void buildCard(int n);
    // The paging spinner or the hint, at position at of the rows.
    void buildFooter(int at);
    // Many asks within one frame make one request; "all" wins over one page.
    void askMore(bool all);

    Callbacks m_callbacks;
    ui::Haptics *m_haptics;
    std::optional<std::vector<IvraRecordingItem>> m_items;
    bool m_more = false;
    std::vector<int> m_hits;
    Body m_body = Body::Loading;
    int m_built = 0;
    bool m_noHits = false;
    bool m_footerSpinner = false;
    bool m_footerHint = false;
    bool m_asking = false;
    bool m_askAll = false;
    kit::IvraStaggerGate m_gate;
    ValueNotifier<QString> *m_query;
    kit::IvraPage *m_page;
    kit::IvraScrollArea *m_scroll;
    kit::ShadowHolder *m_list; // paints the cards' shadows
    QVBoxLayout *m_listColumn; // the search field, a gap and the content
    kit::IvraSearchField *m_search;
    kit::ShadowHolder *m_content = nullptr;
    QVBoxLayout *m_rows = nullptr;
    QList<QPointer<QWidget>> m_cards;
    kit::IvraFloatingAdd *m_add;
};

} // namespace ivra::lectures
