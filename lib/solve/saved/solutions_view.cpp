/*
 * Lays out the saved solutions and keeps one of four stacked pages in front. New items and edits
 * of the query both end in refresh, which chooses the page, works out the positions to show and
 * has fillGrid rebuild the cards. A resize recentres the column and rebuilds the cards only when
 * the column count changes. fillGrid reads m_items, m_shown, m_body and m_columns together, so
 * they must agree before it is called.
 */
#include "solutions_view.h"

#include "saved_texts.h"
#include "solution_card.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/kinetic_text.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/scaffold/empty_state.h>
#include <ui_kit/scaffold/search_field.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/entrance_effect.h>
#include <ui/device/haptics.h>
#include <ui/text/icons.h>

#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ivra::solve {

namespace {

constexpr int kGap = 14;
constexpr int kSpinnerBox = 40;
constexpr double kSpinnerStroke = 2.5;
constexpr int kSpinnerTop = 40;
constexpr int kSubFadeMs = 800;
// The subtitle waits 400 ms and then fades for 800 ms, so it is fully shown 1200 ms after the
// start.
constexpr int kSubDelayMs = 400;

// The white spinner shown until the first list arrives.
class LoadingSpinner final : public QWidget {
public:
    explicit LoadingSpinner(QWidget *parent)
        : QWidget(parent)
        , m_spin(new kit::SpinnerAnimation(this))
    {
        // The size is fixed because paintEvent uses the whole rect as the spinner's box; a
        // stretched widget would change the drawing.
        setFixedSize(kSpinnerBox, kSpinnerBox);
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        kit::paintSpinner(p, QRectF(rect()), Qt::white, kSpinnerStroke, m_spin->phase());
    }

private:
    kit::SpinnerAnimation *m_spin;
};

} // namespace

// The backdrop is created before the column, which puts it underneath. The search field's callback
// runs refresh, which needs the stack and the grid made after the field, so it must not fire until
// construction is done.
IvraSolutionsView::IvraSolutionsView(QWidget *parent, Callbacks callbacks, ui::Haptics &haptics)
    : QWidget(parent)
    , m_callbacks(std::move(callbacks))
    , m_haptics(haptics)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_column(new kit::ShadowHolder(this))
    , m_columnLayout(new QVBoxLayout(m_column))
    , m_query(new ValueNotifier<QString>(QString(), this))
    , m_search(new kit::IvraSearchField(
          m_column, m_query, savedText(QStringLiteral("search")), [this](const QString &) { refresh(); }))
    , m_stack(new QStackedWidget(m_column))
    , m_scroll(new kit::IvraScrollArea(m_stack))
    , m_grid(new QWidget)
    , m_gridLayout(new QGridLayout(m_grid))
{
    m_columnLayout->setSpacing(12);
    m_columnLayout->addWidget(buildHeader());

    m_columnLayout->addWidget(m_search);

    auto *loading = new QWidget(m_stack);
    auto *loadingLayout = new QVBoxLayout(loading);
    loadingLayout->setContentsMargins(0, kSpinnerTop, 0, 0);
    loadingLayout->addWidget(new LoadingSpinner(loading), 0, Qt::AlignHCenter | Qt::AlignTop);
    loadingLayout->addStretch(1);
    // Pages are added in the order of the Body enum, because refresh uses the enum value as the
    // page index: Loading 0, Empty 1, NoHits 2 and Grid 3. Reordering either one alone would show
    // the wrong page.
    m_stack->addWidget(loading);
    m_stack->addWidget(buildEmptyCard());
    auto *noHits = new QWidget(m_stack);
    auto *noHitsLayout = new QVBoxLayout(noHits);
    noHitsLayout->setContentsMargins(0, 24, 0, 0);
    QLabel *noHitsText
        = kit::sheets::styledLabel(savedText(QStringLiteral("no_hits")), i18n::ivraFont(15, 500), noHits);
    noHitsText->setAlignment(Qt::AlignHCenter);
    noHitsLayout->addWidget(noHitsText);
    noHitsLayout->addStretch(1);
    m_stack->addWidget(noHits);

    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(kGap);
    m_grid->setAttribute(Qt::WA_TranslucentBackground);
    m_scroll->setContent(m_grid);
    m_stack->addWidget(m_scroll);
    m_columnLayout->addWidget(m_stack, 1);

    // No items are set yet, so this first call selects the spinner page.
    refresh();
}

QWidget *IvraSolutionsView::buildHeader()
{
    auto *header = new QWidget(m_column);
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    row->addWidget(new kit::IvraRoundIcon(header, kit::kRoundIconStyle, icons::round::kArrowBack,
                       [this] {
                           m_haptics.lightImpact();
                           // A callback may be left unset; calling an empty std::function would
                           // throw, hence the test here and at the other callbacks.
                           if (m_callbacks.back)
                               m_callbacks.back();
                       }),
        0, Qt::AlignTop);

    auto *titles = new QVBoxLayout;
    titles->setSpacing(4);
    titles->addWidget(new kit::IvraKineticText(
        header, savedText(QStringLiteral("title")), i18n::ivraFont(27, 800, { .height = 1.15 })));
    QLabel *sub = kit::sheets::styledLabel(savedText(QStringLiteral("sub")),
        i18n::ivraFont(15, 500, { .color = kit::withAlpha(Qt::white, 0.72) }), header);
    (new ui::EntranceEffect(sub))->fade(0, 1, ui::Motion(kSubFadeMs, ui::Curves::linear, kSubDelayMs)).start();
    titles->addWidget(sub);
    row->addLayout(titles, 1);

    auto *add = new kit::IvraGlowButton(header, kit::kGlowButtonStyle,
        {
            .label = savedText(QStringLiteral("add")),
            .onTap =
                [this] {
                    m_haptics.lightImpact();
                    if (m_callbacks.add)
                        m_callbacks.add();
                },
            .icon = icons::round::kAdd,
            .height = 44,
        });
    row->addWidget(add, 0, Qt::AlignTop);
    // Its glow reaches down over the search field, which takes what the pointer does there.
    m_column->shadows().cast(add);
    return header;
}

QWidget *IvraSolutionsView::buildEmptyCard()
{
    // The page is a shadow holder itself, so the empty state's shadows are held by this page and
    // not by the column that holds the add button's.
    auto *page = new kit::ShadowHolder(m_stack);
    auto *outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 12, 0, 0);
    outer->addWidget(new kit::IvraEmptyState(page, page->shadows(),
        {
            .icon = icons::round::kLightbulb,
            .accent = kit::kGold,
            .title = savedText(QStringLiteral("none_t")),
            .message = savedText(QStringLiteral("none_s")),
            .actionLabel = savedText(QStringLiteral("none_cta")),
            .onAction =
                [this] {
                    if (m_callbacks.add)
                        m_callbacks.add();
                },
        }));
    outer->addStretch(1);
    return page;
}

int IvraSolutionsView::columnsFor(double width)
{
    // The bounds are inclusive: 1100 gives three columns, 1099 gives two, 760 gives two and 759
    // gives one.
    return width >= kThreeColumns ? 3 : width >= kTwoColumns ? 2 : 1;
}

QMargins IvraSolutionsView::insetsFor(double width)
{
    // Wide insets start at the same width as the second column. At 760 the sides take 72, which
    // leaves 688 for the grid: two cards of 337 and a gap of 14.
    const bool wide = width >= kTwoColumns;
    const int side = wide ? 36 : 18;
    return { side, wide ? 22 : 16, side, 28 };
}

void IvraSolutionsView::setItems(std::optional<std::vector<IvraSolutionItem>> items)
{
    // An absent list and an empty one mean different things: the first brings back the spinner,
    // the second shows the empty card. The query is kept, so a new list is filtered by what is
    // already typed.
    m_items = std::move(items);
    refresh();
}

void IvraSolutionsView::refresh()
{
    // Cleared first so that shown() reports no positions on the pages without a grid.
    m_shown.clear();
    if (!m_items) {
        m_body = Body::Loading;
    } else if (m_items->empty()) {
        m_body = Body::Empty;
    } else {
        // A blank query matches every item, so with a non-empty list NoHits can only come from a
        // query with text in it.
        m_shown = matchingSolutionItems(*m_items, m_query->value());
        m_body = m_shown.empty() ? Body::NoHits : Body::Grid;
    }
    m_stack->setCurrentIndex(int(m_body));
    fillGrid();
}

void IvraSolutionsView::fillGrid()
{
    // Taking an item out of the layout leaves its widget alive as a child of the grid, so both are
    // deleted. This runs before the body check because old cards hold positions in the previous
    // list and must go even when no new ones follow.
    while (QLayoutItem *item = m_gridLayout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    if (m_body != Body::Grid)
        return;
    // All three columns are set on each fill, since a stretch left over from a wider layout would
    // keep an empty column open. With two columns the factors are 1, 1, 0.
    for (int c = 0; c < 3; ++c)
        m_gridLayout->setColumnStretch(c, c < m_columns ? 1 : 0);
    for (int n = 0; n < int(m_shown.size()); ++n) {
        // n is the place in the grid, index the position in m_items. If m_shown is {1, 4}, the
        // second card has n 1 but opens item 4.
        const int index = m_shown[std::size_t(n)];
        auto *card = new SolutionCard(
            m_grid, (*m_items)[std::size_t(index)], n,
            [this, index] {
                if (m_callbacks.open)
                    m_callbacks.open(index);
            },
            [this, index] {
                if (m_callbacks.time)
                    m_callbacks.time(index);
            },
            &m_haptics);
        // Fills row by row: with three columns, n = 4 lands in row 1, column 1.
        m_gridLayout->addWidget(card, n / m_columns, n % m_columns);
    }
    m_gridLayout->setRowStretch(int(m_shown.size() + m_columns - 1) / m_columns, 1);
}

void IvraSolutionsView::resizeEvent(QResizeEvent *)
{
    m_backdrop->setGeometry(rect());
    // Beyond kMaxWidth the column stops growing and is centred: at a width of 1400 it is 1120 wide
    // and starts at 140.
    const int columnWidth = std::min(width(), kMaxWidth);
    m_column->setGeometry((width() - columnWidth) / 2, 0, columnWidth, height());
    m_columnLayout->setContentsMargins(insetsFor(columnWidth));
    const int columns = columnsFor(columnWidth);
    // m_columns starts at 1, so the first resize to a wide column refills the grid. The matches do
    // not depend on the width, so fillGrid is enough and the search is not run again.
    if (columns != m_columns) {
        m_columns = columns;
        fillGrid();
    }
}

} // namespace ivra::solve
