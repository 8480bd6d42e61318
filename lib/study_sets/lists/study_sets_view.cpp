#include "study_sets_view.h"

#include "lists_texts.h"
#include "study_row.h"

#include <study_sets/library/library_parts.h>

#include <i18n/typeface.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/glow_button.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/scaffold/centred_column.h>
#include <ui_kit/scaffold/empty_state.h>
#include <ui_kit/scaffold/floating_add.h>
#include <ui_kit/scaffold/list_card.h>
#include <ui_kit/scaffold/page.h>
#include <ui_kit/scaffold/segmented.h>
#include <ui_kit/sheets/sheet_style.h>

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace ivra::study {

namespace {

constexpr int kRowGap = 12;
constexpr int kFloatBottom = 24;

} // namespace

IvraStudySetsView::IvraStudySetsView(QWidget *parent, Actions actions, ui::Haptics *haptics, const Clock &clock)
    : QWidget(parent)
    , m_actions(std::move(actions))
    , m_haptics(haptics)
    , m_gate(clock)
    , m_scroll(new kit::IvraScrollArea(nullptr))
{
    // The list with the add button floating over its foot: what holds both paints the button's
    // glow, under the list.
    auto *body = new kit::ShadowHolder;
    auto *fill = new QVBoxLayout(body);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(m_scroll);
    m_page = new kit::IvraPage(this,
        {
            .title = listsText(QStringLiteral("title")),
            .subtitle = listsText(QStringLiteral("sub")),
            .onBack = [this] { m_actions.onBack(); },
            .body = body,
            .maxWidth = kMaxWidth,
            .haptics = m_haptics,
        });
    m_add = new kit::IvraFloatingAdd(body, body->shadows(), QString(), [this] {
        if (m_data.tab == 0)
            m_actions.onNewQuiz();
        else
            m_actions.onNewCards();
    });
    m_add->floatAtFoot(kFloatBottom);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { ensureRows(); });
    rebuild();
}

const IvraStudySetsView::Rows &IvraStudySetsView::selected() const
{
    return m_data.tab == 0 ? m_data.quizzes : m_data.cards;
}

bool IvraStudySetsView::selectedMore() const
{
    return m_data.tab == 0 ? m_data.quizzesMore : m_data.cardsMore;
}

QStringList IvraStudySetsView::tabLabels() const
{
    const auto length = [](const Rows &rows) { return rows ? std::optional<int>(rows->length()) : std::nullopt; };
    return {
        listsText(QStringLiteral("quizzes"))
            + lists::countText(length(m_data.quizzes), m_data.quizzesTotal, m_data.quizzesMore),
        listsText(QStringLiteral("cards"))
            + lists::countText(length(m_data.cards), m_data.cardsTotal, m_data.cardsMore),
    };
}

bool IvraStudySetsView::showsFloatingAdd() const
{
    return !m_add->isHidden();
}

QWidget *IvraStudySetsView::rowCard(int index) const
{
    return index >= 0 && index < m_cards.size() ? m_cards[index].data() : nullptr;
}

void IvraStudySetsView::setData(Data data)
{
    const bool tabChanged = data.tab != m_data.tab;
    m_data = std::move(data);
    const int scroll = m_scroll->verticalScrollBar()->value();
    const int keep = tabChanged ? 0 : m_built;
    rebuild();
    while (m_built < keep && selected() && m_built < selected()->length())
        buildRow(m_built++);
    ensureRows();
    if (!tabChanged)
        m_scroll->verticalScrollBar()->setValue(scroll);
}

void IvraStudySetsView::rebuild()
{
    m_built = 0;
    m_cards.clear();
    m_tailSpinner = false;
    m_list = new kit::ShadowHolder;
    m_rows = new QVBoxLayout(m_list);
    m_rows->setContentsMargins(16, 8, 16, 110);
    m_rows->setSpacing(0);

    m_segmented = new kit::IvraSegmented(
        m_list, tabLabels(), m_data.tab, [this](int index) { m_actions.onTab(index); }, m_haptics);
    m_rows->addWidget(m_segmented);
    m_rows->addSpacing(16);

    const bool quiz = m_data.tab == 0;
    const Rows &rows = selected();
    if (!rows) {
        m_rows->addWidget(kit::centred(new StudySpinner(nullptr, 36, 3, Qt::white), 60, 0));
    } else if (rows->length() == 0) {
        m_rows->addWidget(new kit::IvraEmptyState(m_list, m_list->shadows(),
            {
                .icon = quiz ? icons::round::kQuiz : icons::round::kStyle,
                .accent = QColor::fromRgba(quiz ? 0xFFFFB020 : 0xFFFF7AB6),
                .title = listsText(quiz ? QStringLiteral("q_none_t") : QStringLiteral("c_none_t")),
                .message = listsText(quiz ? QStringLiteral("q_none_s") : QStringLiteral("c_none_s")),
                .actionLabel = listsText(quiz ? QStringLiteral("q_none_cta") : QStringLiteral("c_none_cta")),
                .onAction = quiz ? m_actions.onNewQuiz : m_actions.onNewCards,
            }));
    }
    m_rows->addStretch(1);

    m_add->button()->setLabel(listsText(quiz ? QStringLiteral("new_quiz") : QStringLiteral("new_cards")));
    m_add->setVisible(rows && rows->length() > 0);
    m_add->raise();

    QWidget *old = m_scroll->takeWidget();
    if (old)
        old->deleteLater();
    m_scroll->setContent(m_list);
    if (rows && rows->length() == 0)
        return;
    if (rows)
        ensureRows();
}

void IvraStudySetsView::buildRow(int k)
{
    const bool quiz = m_data.tab == 0;
    const int n = selected()->length();
    if (selectedMore() && k >= n - kAskAhead)
        askMore();
    auto *card = new kit::IvraListCard(nullptr,
        {
            .child = new StudyRow(nullptr, (*selected())[k], quiz),
            .onTap = [this, k, quiz] { (quiz ? m_actions.onOpenQuiz : m_actions.onOpenCards)(k); },
            .onLongPress = [this, k, quiz] { (quiz ? m_actions.onEditQuiz : m_actions.onEditCards)(k); },
            .padding = QMargins(16, 16, 16, 16),
            .haptics = m_haptics,
            .shadows = &m_list->shadows(),
        });
    m_cards.append(card);
    // Rows stand before the stretch (and the end row once it is there).
    const int at = 2 + k * 2;
    m_rows->insertWidget(at, m_gate.wrap(card, k));
    m_rows->insertSpacing(at + 1, kRowGap);
    if (k == n - 1) {
        // The end row: a spinner while more can come, else the hint.
        QWidget *end = nullptr;
        if (selectedMore()) {
            askMore();
            m_tailSpinner = true;
            end = kit::centred(new StudySpinner(nullptr, 26, 2.5, Qt::white), 18, 18);
        } else {
            QLabel *hint = kit::sheets::styledLabel(listsText(QStringLiteral("hold")),
                i18n::ivraFont(13, 600, { .color = kit::withAlpha(Qt::white, 0.55) }));
            hint->setAlignment(Qt::AlignCenter);
            hint->setContentsMargins(0, 4, 0, 0);
            end = hint;
        }
        m_rows->insertWidget(at + 2, end);
    }
}

void IvraStudySetsView::ensureRows()
{
    const Rows &rows = selected();
    if (!rows || !m_list)
        return;
    // Rows are at least this tall with their gap, so this many cover the view and a margin.
    const QScrollBar *bar = m_scroll->verticalScrollBar();
    const int wanted = (bar->value() + m_scroll->viewport()->height() + kBuildAheadPx) / kMinRowPx + 1;
    while (m_built < rows->length() && m_built < wanted) {
        const int end = std::min(rows->length(), m_built + kBatch);
        while (m_built < end)
            buildRow(m_built++);
    }
}

void IvraStudySetsView::askMore()
{
    if (m_asking)
        return;
    m_asking = true;
    const int tab = m_data.tab;
    // Many rows asking within one frame make one request.
    QTimer::singleShot(0, this, [this, tab] {
        m_asking = false;
        m_actions.onMore(tab);
    });
}

void IvraStudySetsView::resizeEvent(QResizeEvent *)
{
    m_page->setGeometry(rect());
    ensureRows();
}

} // namespace ivra::study
