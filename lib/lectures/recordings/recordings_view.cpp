/*
 * Draws the recordings list from items it is given and turns taps, scrolling and searching into
 * callbacks. New items or a changed query throw the old content away and rebuild it: the items are
 * filtered into a list of hits, and cards are made for the hits in order, in batches, as scrolling
 * or resizing calls for them. Nearing the last hit asks for more items, and that request goes out
 * from the event loop, so the answer comes back through setItems outside the rebuild that asked.
 */
#include "recordings_view.h"

#include "recording_card.h"
#include "recordings_texts.h"

#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/scaffold/centred_column.h>
#include <ui_kit/scaffold/empty_state.h>
#include <ui_kit/scaffold/floating_add.h>
#include <ui_kit/scaffold/list_card.h>
#include <ui_kit/scaffold/page.h>
#include <ui_kit/scaffold/search_field.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ivra::lectures {

namespace {

constexpr int kViewCardGap = 12;
constexpr int kButtonBand = 12; // above and below the Record button

// Turns from the moment it is built; there is no way to stop it, so the view removes it together
// with the content it sits in.
class WhiteSpinner final : public QWidget {
public:
    WhiteSpinner(QWidget *parent, int size, double stroke)
        : QWidget(parent)
        , m_stroke(stroke)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        setFixedSize(size, size);
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintSpinner(p, QRectF(rect()), Qt::white, m_stroke, m_spin->phase());
    }

private:
    double m_stroke;
    kit::SpinnerAnimation *m_spin;
};

} // namespace

// The search field's initialiser uses m_query and m_list, so both must stay declared ahead of
// m_search in the header.
IvraRecordingsView::IvraRecordingsView(QWidget *parent, Callbacks callbacks, ui::Haptics *haptics, const Clock &clock)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_haptics(haptics)
    , m_gate(clock)
    , m_query(new ValueNotifier<QString>(QString(), this))
    , m_scroll(new kit::IvraScrollArea(nullptr))
    , m_list(new kit::ShadowHolder)
    , m_search(
          new kit::IvraSearchField(m_list, m_query, recordingsText(QStringLiteral("search")), [this](const QString &) {
              // The hits of a new query are a different list, so no built cards are carried over
              // and the view returns to the top.
              rebuild(0);
              m_scroll->verticalScrollBar()->setValue(0);
          }))
{
    // Stays empty when there is no callback. Wrapping regardless would hand the page a function
    // that looks set and throws when called.
    std::function<void()> onBack;
    if (m_callbacks.onBack)
        onBack = [this] { m_callbacks.onBack(); };
    // The Record button has a band of its own under the list, so no text ever sits beneath it. Its
    // glow reaches up over the list, which takes what the pointer does there.
    auto *body = new kit::ShadowHolder;
    auto *bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, kButtonBand);
    bodyColumn->setSpacing(kButtonBand);
    bodyColumn->addWidget(m_scroll, 1);
    // Only reserves the button's room in the column. The button is a child of body, outside the
    // layout, and is placed over this slot.
    auto *slot = new QWidget(body);
    slot->setFixedSize(kit::IvraFloatingAdd::kWidth, kit::IvraFloatingAdd::kHeight);
    bodyColumn->addWidget(slot, 0, Qt::AlignHCenter);
    m_add = new kit::IvraFloatingAdd(
        body, body->shadows(), recordingsText(QStringLiteral("new")), [this] { m_callbacks.onRecord(); });
    m_add->placeOver(slot);
    m_page = new kit::IvraPage(this,
        {
            .title = recordingsText(QStringLiteral("title")),
            .subtitle = recordingsText(QStringLiteral("sub")),
            .onBack = std::move(onBack),
            .body = body,
            .maxWidth = kMaxWidth,
            .haptics = m_haptics,
        });
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(16, 8, 16, 16);
    m_listColumn->setSpacing(0);
    m_listColumn->addWidget(m_search);
    m_listColumn->addSpacing(14);
    m_list->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->setContent(m_list);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ensureCards(); });
    // Comes last because it needs the column, the search field and the scroll area. With no items
    // set yet it shows the loading spinner.
    rebuild(0);
}

// Trimmed, so a query of blanks counts as no search.
QString IvraRecordingsView::query() const
{
    return m_query->value().trimmed().toLower();
}

QWidget *IvraRecordingsView::card(int n) const
{
    return n >= 0 && n < m_cards.size() ? m_cards[n].data() : nullptr;
}

// The content is replaced, so as many cards as before are built at once; that gives the list back
// its height before the scroll position is restored.
void IvraRecordingsView::setItems(std::optional<std::vector<IvraRecordingItem>> items, bool more)
{
    m_items = std::move(items);
    m_more = more;
    const int scroll = m_scroll->verticalScrollBar()->value();
    rebuild(m_built);
    m_scroll->verticalScrollBar()->setValue(scroll);
}

// Starts the content afresh and builds at least keep cards, or all hits if there are fewer.
// m_built is reset here, so keep has to be a copy of the old count, not a reference to it.
void IvraRecordingsView::rebuild(int keep)
{
    m_built = 0;
    m_cards.clear();
    m_hits.clear();
    m_noHits = m_footerSpinner = m_footerHint = false;
    if (m_content) {
        // Its cards may be mid-tap: out of the layout and out of sight now, deleted later.
        m_listColumn->removeWidget(m_content);
        m_content->hide();
        m_content->deleteLater();
    }
    m_content = new kit::ShadowHolder(m_list);
    m_rows = new QVBoxLayout(m_content);
    m_rows->setContentsMargins(0, 0, 0, 0);
    m_rows->setSpacing(0);
    m_listColumn->addWidget(m_content, 1);

    // Absent items mean loading, while a present but empty list means there are no recordings. The
    // search field is hidden in both cases, but its query is kept and applies again once there are
    // items.
    m_body = !m_items ? Body::Loading : m_items->empty() ? Body::Empty : Body::List;
    m_search->setVisible(m_body == Body::List);
    if (m_body == Body::Loading) {
        m_rows->addWidget(kit::centred(new WhiteSpinner(nullptr, 36, 3), 60, 0));
    } else if (m_body == Body::Empty) {
        m_rows->addWidget(new kit::IvraEmptyState(m_content, m_content->shadows(),
            {
                .icon = icons::round::kGraphicEq,
                .accent = kit::kPink,
                .title = recordingsText(QStringLiteral("none_t")),
                .message = recordingsText(QStringLiteral("none_s")),
                .actionLabel = recordingsText(QStringLiteral("none_cta")),
                .onAction = [this] { m_callbacks.onRecord(); },
            }));
    } else {
        // Hits are positions in m_items, not copies, so they hold only until the next setItems.
        // While a query is set, each new batch of items that still reports more asks again for
        // everything.
        m_hits = matchingRecordings(*m_items, query());
        // A search looks through everything the feed can hold, not only the loaded window.
        if (!query().isEmpty() && m_more)
            askMore(true);
        if (m_hits.empty()) {
            m_noHits = true;
            QLabel *line = kit::sheets::styledLabel(recordingsText(QStringLiteral("no_hits")),
                i18n::ivraFont(16, 600, { .color = kit::withAlpha(Qt::white, 0.8) }), m_content);
            line->setAlignment(Qt::AlignCenter);
            line->setWordWrap(true);
            line->setContentsMargins(0, 40, 0, 40);
            m_rows->addWidget(line);
            buildFooter(m_rows->count());
        }
    }
    m_rows->addStretch(1);
    // Outside the list state m_hits is empty, so neither this loop nor ensureCards builds
    // anything.
    while (m_built < keep && m_built < int(m_hits.size()))
        buildCard(m_built++);
    ensureCards();
}

// Must be called once for each n, counting up from 0, since the layout position is worked out from
// n. With 25 hits and more to load, cards 20 to 24 each ask for the next page.
void IvraRecordingsView::buildCard(int n)
{
    const int count = int(m_hits.size());
    if (m_more && n >= count - kAskAhead)
        askMore(false);
    const int index = m_hits[std::size_t(n)];
    auto *body = new RecordingCardBody(
        nullptr, (*m_items)[std::size_t(index)], [this, index](QWidget *anchor) { m_callbacks.onShare(index, anchor); },
        [this, index] { m_callbacks.onOpen(index); });
    auto *card = new kit::IvraListCard(nullptr,
        {
            .child = body,
            .onTap = [this, index] { m_callbacks.onOpen(index); },
            .onLongPress = [this, index] { m_callbacks.onEdit(index); },
            .padding = QMargins(16, 16, 16, 16),
            .name = (*m_items)[std::size_t(index)].title,
            .haptics = m_haptics,
            .shadows = &m_list->shadows(),
        });
    m_cards.append(card);
    // Cards stand before the stretch (and the footer once it is there).
    const int at = n * 2;
    // A card and its gap take two places: card 3 goes to 6 and its gap to 7, and if it is the last
    // hit the footer goes to 8, ahead of the stretch.
    m_rows->insertWidget(at, m_gate.wrap(card, n));
    m_rows->insertSpacing(at + 1, kViewCardGap);
    if (n == count - 1)
        buildFooter(at + 2);
}

// Runs when the last hit's card is built, or at once when nothing matches. With no hits and
// nothing more to load it adds nothing.
void IvraRecordingsView::buildFooter(int at)
{
    QWidget *footer = nullptr;
    if (m_more) {
        askMore(!query().isEmpty());
        m_footerSpinner = true;
        footer = kit::centred(new WhiteSpinner(nullptr, 26, 2.5), 18, 18);
    } else if (!m_hits.empty()) {
        m_footerHint = true;
        QLabel *hint = kit::sheets::styledLabel(recordingsText(QStringLiteral("hold")),
            i18n::ivraFont(13, 600, { .color = kit::withAlpha(Qt::white, 0.55) }));
        hint->setAlignment(Qt::AlignCenter);
        hint->setWordWrap(true);
        hint->setContentsMargins(0, 4, 0, 0);
        footer = hint;
    }
    if (footer)
        m_rows->insertWidget(at, footer);
}

void IvraRecordingsView::ensureCards()
{
    if (m_body != Body::List)
        return;
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    // Dividing by the smallest card height errs towards too many cards. At the top of a 700 px
    // viewport this gives (0 + 700 + 400) / 150 + 1 = 8, one batch; scrolled to 600 it gives 12,
    // which builds up to 16.
    const int wanted = (bar->value() + m_scroll->viewport()->height() + kBuildAheadPx) / kMinCardPx + 1;
    while (m_built < int(m_hits.size()) && m_built < wanted) {
        const int end = std::min(int(m_hits.size()), m_built + kBatch);
        while (m_built < end)
            buildCard(m_built++);
    }
}

void IvraRecordingsView::askMore(bool all)
{
    m_askAll = m_askAll || all;
    if (m_asking)
        return;
    m_asking = true;
    QTimer::singleShot(0, this, [this] {
        const bool everything = m_askAll;
        // Cleared before the callback, so that items set from within it can ask again.
        m_asking = m_askAll = false;
        m_callbacks.onLoadMore(everything);
    });
}

void IvraRecordingsView::resizeEvent(QResizeEvent *)
{
    // The page is in no layout, so it is sized by hand; a taller view may then need more cards.
    m_page->setGeometry(rect());
    ensureCards();
}

} // namespace ivra::lectures
