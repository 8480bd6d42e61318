/*
 * Lays out the chat and keeps it in step with the engine, which it reads but doesn't change; what
 * the student does goes out through the actions. Everything runs through refresh, called at the
 * end of construction and then whenever the owner signals a change or a keystroke. It compares
 * what the engine holds with what is on screen, so rows, chips and tab order that are still right
 * are kept. Rows are matched to messages by the message's address, which relies on a message
 * staying the same object between refreshes.
 */
#include "chat_view.h"

#include "chat_bubbles.h"
#include "chat_composer.h"
#include "chat_header.h"
#include "chat_parts.h"
#include "chat_style.h"

#include <chat/engine/chat_texts.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/backdrop.h>
#include <ui_kit/kit/held_shadows.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/wrap_layout.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ivra::chat {

namespace {

const kit::IvraPressStyle kChipPress { .haptic = ui::HapticKind::LightImpact,
    .ringRadius = kit::IvraPressStyle::kRound };
// Shared by all the chips and kept for the life of the program, because the buttons refer to it
// rather than copy it.
const ChatButtonStyle kChipStyle { kit::withAlpha(Qt::white, 0.12), kit::withAlpha(Qt::white, 0.24),
    kit::IvraPressStyle::kRound, QMargins(14, 0, 14, 0), 6, kChipPress };

constexpr double kChipSlide = 24;

QScrollArea *transparentScroll(QWidget *parent, QWidget *content)
{
    auto *scroll = new kit::IvraScrollArea(parent);
    scroll->setContent(content);
    return scroll;
}

IvraChatMessages visibleOf(const IvraChatMessages &messages)
{
    // Copies the pointers and not the messages, so the addresses still serve as keys for the rows.
    IvraChatMessages visible;
    for (const auto &m : messages)
        if (!m->hidden)
            visible.push_back(m);
    return visible;
}

// What Tab stops at inside a part of the page, in the order the part made it; none for no part.
// Not the focus chain's order: walking the window's chain once per part would cost every
// keystroke a pass over the window for each message.
QList<QWidget *> tabStopsIn(const QWidget *part)
{
    QList<QWidget *> stops;
    // The null check matters for the chips, which are often absent.
    if (part)
        for (QWidget *child : part->findChildren<QWidget *>())
            if (child->focusPolicy() & Qt::TabFocus)
                stops << child;
    return stops;
}

} // namespace

// Picks the text by the first case that fits: the message just before has an attachment; the chat
// has a topic and no answer yet; anything else. A photo followed by the first answer gives
// "reading" even with a topic. The index must lie within the list, and only messages ahead of it
// count, so the waiting answer isn't taken for an earlier one.
QString ivraChatStatus(const IvraChatMessages &visible, qsizetype index, bool hasTopic)
{
    if (index > 0) {
        const IvraChatMessage &before = *visible[size_t(index - 1)];
        if (!before.ai && (before.image || before.fileName))
            return _x(QStringLiteral("reading"));
    }
    const bool answeredBefore
        = std::any_of(visible.begin(), visible.begin() + index, [](const auto &m) { return m->ai; });
    if (hasTopic && !answeredBefore)
        return _x(QStringLiteral("analyzing"));
    return _x(QStringLiteral("thinking"));
}

IvraChatView::IvraChatView(
    QWidget *parent, const IvraChatEngine &engine, IvraChatViewActions actions, ui::Haptics &haptics)
    : QWidget(parent)
    , m_engine(engine)
    , m_actions(std::move(actions))
    , m_haptics(haptics)
    , m_backdrop(new kit::IvraBackdrop(this))
    , m_column(new kit::ShadowHolder(this))
{
    // A plain child widget doesn't paint its palette's background unless told to.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kChatBackground);
    setPalette(palette);

    auto *column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_header = new ChatHeader(m_column, m_column->shadows(), { m_actions.back, m_actions.history, m_actions.newChat });
    column->addWidget(m_header);

    // A shadow holder of its own, so the answers' avatar glows belong to the list that scrolls and
    // not to the fixed column.
    m_list = new kit::ShadowHolder;
    m_listColumn = new QVBoxLayout(m_list);
    m_listColumn->setContentsMargins(kMessageListPadding);
    m_listColumn->setSpacing(0);
    // This stretch is item 0 of the column for good, so message i belongs at index i + 1;
    // syncMessages counts on it.
    m_listColumn->addStretch(1); // the newest message sits at the bottom
    m_scroll = transparentScroll(m_column, m_list);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Jumps to the end whenever the content or the viewport changes height, so a growing answer
    // stays in view. It does so wherever the student had scrolled to.
    connect(m_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
        [this](int, int max) { m_scroll->verticalScrollBar()->setValue(max); });
    column->addWidget(m_scroll, 1);

    // A lasting place between messages and composer: the chips are thrown away and made anew, and
    // each new set lands here.
    m_chipSlot = new QVBoxLayout;
    m_chipSlot->setContentsMargins(0, 0, 0, 0);
    column->addLayout(m_chipSlot);

    m_composer = new ChatComposer(
        m_column, { m_actions.send, m_actions.file, m_actions.photo, m_actions.removeAttachment }, m_haptics);
    column->addWidget(m_composer);
    // Comes last because it touches the header, the list, the chip slot and the composer.
    refresh();
}

QPlainTextEdit *IvraChatView::input() const
{
    return m_composer->input();
}

QList<ChatBubbleRow *> IvraChatView::rows() const
{
    QList<ChatBubbleRow *> out;
    // The stretch has no widget, so the cast gives null and it is skipped. The rows come out in
    // layout order, which orderTabs needs.
    for (int i = 0; i < m_listColumn->count(); ++i)
        if (auto *row = qobject_cast<ChatBubbleRow *>(m_listColumn->itemAt(i)->widget()))
            out << row;
    return out;
}

void IvraChatView::refresh()
{
    m_header->setTopic(m_engine.topic());
    syncMessages();
    syncChips();
    m_composer->sync(m_engine.attachment(), m_engine.uploading(), m_engine.canSend(input()->toPlainText()));
    // After the other steps, since it collects its stops from the rows and chips they have just
    // made or removed.
    orderTabs();
}

// Moves the row of every message still visible from m_rows to kept and makes rows for new ones.
// What is left in m_rows then belongs to messages that are gone or hidden.
void IvraChatView::syncMessages()
{
    const IvraChatMessages visible = visibleOf(m_engine.messages());
    std::map<const IvraChatMessage *, ChatBubbleRow *> kept;
    for (size_t i = 0; i < visible.size(); ++i) {
        const auto &message = visible[i];
        ChatBubbleRow *row = nullptr;
        if (auto found = m_rows.find(message.get()); found != m_rows.end()) {
            row = found->second;
            m_rows.erase(found);
        } else if (message->ai) {
            row = new ChatAiBubble(m_list, m_list->shadows(), message, { m_actions.retry, m_actions.copy }, m_haptics);
        } else {
            row = new ChatUserBubble(m_list, message);
        }
        // One after the stretch per message, in order.
        if (m_listColumn->indexOf(row) != int(i) + 1) {
            // A new row isn't in the layout yet, and a kept one leaves its old place first. If A,
            // B, C becomes B, C, then B goes to index 1 and C to index 2, which pushes A behind
            // them until the loop below removes it.
            m_listColumn->removeWidget(row);
            m_listColumn->insertWidget(int(i) + 1, row);
        }
        row->sync(message->busy ? ivraChatStatus(visible, qsizetype(i), m_engine.topic().has_value()) : QString());
        row->show();
        kept.emplace(message.get(), row);
    }
    // Hidden at once but deleted later: the refresh may have been set off by a button inside the
    // row, whose handler is still running.
    for (auto &[message, row] : m_rows) {
        m_listColumn->removeWidget(row);
        row->hide();
        row->deleteLater();
    }
    m_rows = std::move(kept);
}

void IvraChatView::syncChips()
{
    const IvraChatMessages visible = visibleOf(m_engine.messages());
    const IvraChatMessage *last = visible.empty() ? nullptr : visible.back().get();
    QStringList chips;
    // Suggestions belong to a finished answer at the very end of the chat; a waiting or failed
    // one, or a message from the student, shows none.
    if (last && last->ai && !last->busy && !last->failed)
        chips = last->chips;
    // Without this return every keystroke would rebuild the chips and replay their entrance.
    if (last == m_chipsFor && chips == m_chipTexts)
        return;
    m_chipsFor = last;
    m_chipTexts = chips;
    if (m_chips) {
        m_chips->hide();
        // A tapped chip can end up here through its own handler, so it must live until control is
        // back in the event loop.
        m_chips->deleteLater();
        m_chips = nullptr;
    }
    if (chips.isEmpty())
        return;
    // The chips wrap onto more lines rather than hide one past the edge.
    auto *content = new QWidget(m_column);
    auto *row = new kit::IvraWrapLayout(content, kChipGap, kChipLineGap);
    row->setContentsMargins(kChipRowPadding);
    for (qsizetype k = 0; k < chips.size(); ++k) {
        // A copy for the handler to hold, as the list is gone when the chip is tapped.
        const QString text = chips[k];
        auto *chip = new ChatButton(content, kChipStyle, text, &m_haptics, [this, text] {
            if (m_actions.suggestion)
                m_actions.suggestion(text);
        });
        chip->setObjectName(text);
        chip->row()->addWidget(new ChatIcon(chip, icons::round::kAutoAwesome, 15, kChatAccent));
        QLabel *label = kit::sheets::styledLabel(text, i18n::ivraFont(14, 700), chip);
        label->setWordWrap(false); // one line each; the row wraps between chips
        chip->row()->addWidget(label);
        chip->setFixedHeight(kChipRowHeight - 6);
        // Each chip fades and slides in from the reading side, a little after the one before.
        const ui::Motion motion(kChipEnterMs, ui::Curves::easeOutCubic, kChipDelayMs * int(k));
        // Starts 24 pixels to the right of its place, or to the left in a right-to-left layout.
        // With 35 ms more delay per chip, the third starts at 70 ms and rests at 330 ms.
        const double from = layoutDirection() == Qt::RightToLeft ? -kChipSlide : kChipSlide;
        auto *entrance = new ui::EntranceEffect(chip);
        entrance->fade(0, 1, motion).move(QPointF(from, 0), QPointF(), motion);
        entrance->start();
        row->addWidget(chip);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The height depends on the width: the narrower the page, the more lines the chips take.
    policy.setHeightForWidth(true);
    content->setSizePolicy(policy);
    m_chips = content;
    m_chipSlot->addWidget(m_chips);
}

// Qt would tab in the order the widgets were made, which puts new messages after the header and
// the send button before the attachment buttons; Tab follows the screen from top to bottom instead.
void IvraChatView::orderTabs()
{
    QList<QWidget *> stops = tabStopsIn(m_header);
    for (ChatBubbleRow *row : rows())
        stops << tabStopsIn(row);
    stops << tabStopsIn(m_chips) << tabStopsIn(m_composer->preview());
    // Named one by one because they were not made in the order they stand on screen.
    stops << m_composer->fileButton() << m_composer->photoButton() << m_composer->input() << m_composer->sendButton();
    // Refreshed at every keystroke and streamed word: the chain is laid again only when its stops change.
    const QList<QPointer<QWidget>> order(stops.begin(), stops.end());
    // Held as QPointers, which turn null when a widget dies. A new widget at a dead one's address
    // therefore doesn't pass for the old one, and the chain is laid again.
    if (order == m_tabOrder)
        return;
    m_tabOrder = order;
    // Links neighbours from front to back, since setTabOrder puts its second widget right after
    // its first: A, B, C is laid as A to B, then B to C.
    for (qsizetype i = 1; i < stops.size(); ++i)
        QWidget::setTabOrder(stops[i - 1], stops[i]);
}

void IvraChatView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_backdrop->setGeometry(rect());
    // The backdrop fills the page while the column stops at 820: a page 1000 wide puts it at x =
    // 90, and one 600 wide gives it the full width at x = 0.
    const int width = std::min(this->width(), kChatMaxWidth);
    m_column->setGeometry((this->width() - width) / 2, 0, width, height());
}

} // namespace ivra::chat
