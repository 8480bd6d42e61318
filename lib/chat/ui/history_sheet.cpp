/*
 * Builds the saved-chat list inside a bottom sheet and hands back the id of the row tapped. The
 * constructor lays out the scroll area and queues the first more(), which reads a page, filters it
 * into m_rows and calls rebuild(). rebuild() recreates the row widgets from m_rows and queues
 * loadWhenLoaderShows(), which calls more() again while the trailing spinner is in view, so
 * loading goes on until the spinner is pushed out of sight or m_done is set. m_loading keeps reads
 * from overlapping, and m_cursor marks where the next one starts.
 */
#include "history_sheet.h"

#include "chat_parts.h"
#include "chat_style.h"

#include <chat/engine/chat_texts.h>
#include <chat/engine/conversations.h>

#include <i18n/localizations.h>
#include <i18n/typeface.h>
#include <shell/widgets/date_format.h>
#include <ui_kit/kit/scroll_area.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/sheets/sheet_frame.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/layout/media_query.h>
#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ivra::chat {

namespace {

constexpr double kListShare = 0.62;
const kit::IvraPressStyle kRowPress { .haptic = ui::HapticKind::LightImpact, .ringRadius = 18 };
const ChatButtonStyle kRowStyle { kit::withAlpha(Qt::white, 0.08), kit::withAlpha(Qt::white, 0.12), 18,
    QMargins(14, 12, 14, 12), 12, kRowPress };

// A spinner of one size and stroke, centred in its box.
class Spinner final : public QWidget {
public:
    Spinner(QWidget *parent, int size, double stroke, int padding)
        : QWidget(parent)
        , m_spin(new kit::SpinnerAnimation(this))
        , m_size(size)
        , m_stroke(stroke)
    {
        // The padding counts above and below only: size 36 with padding 30 makes a box 96 high,
        // and the width is left to the layout.
        setFixedHeight(size + 2 * padding);
        m_spin->setRunning(true);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box((width() - m_size) / 2.0, (height() - m_size) / 2.0, m_size, m_size);
        kit::paintSpinner(p, box, Qt::white, m_stroke, m_spin->phase());
    }

private:
    kit::SpinnerAnimation *m_spin;
    int m_size;
    double m_stroke;
};

// The kind's icon on a rounded square.
class KindTile final : public QWidget {
public:
    KindTile(QWidget *parent, const QString &kind)
        : QWidget(parent)
    {
        setFixedSize(38, 38);
        auto *icon = new ChatIcon(this, ivraChatKindIcon(kind), 20, kChatAccent);
        icon->move(9, 9);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(kChatAccent, 0.16));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
};

QString rowTitle(const ValueMap &data)
{
    const QString title = data.value(QStringLiteral("title")).toString().trimmed();
    return title.isEmpty() ? _x(QStringLiteral("chat")) : title;
}

} // namespace

ChatHistorySheet::ChatHistorySheet(
    firebase::Firestore &store, IvraChatContext::User user, ui::Haptics *haptics, const Clock &clock, QWidget *parent)
    : QWidget(parent)
    , m_store(store)
    , m_user(std::move(user))
    , m_haptics(haptics)
    , m_clock(clock)
{
    m_body = new QWidget;
    auto *bodyColumn = new QVBoxLayout(m_body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    // Signed out, the body stays empty and m_list and m_scroll stay null; that is why the first
    // rebuild() and more() below also depend on m_list.
    if (m_user()) {
        auto *content = new QWidget;
        m_list = new QVBoxLayout(content);
        m_list->setContentsMargins(0, 0, 0, 0);
        m_list->setSpacing(8);
        auto *scroll = new kit::IvraScrollArea(m_body);
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->setContent(content);
        m_scroll = scroll;
        bodyColumn->addWidget(m_scroll);
        connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatHistorySheet::loadWhenLoaderShows);
    }
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new kit::IvraSheetFrame(this,
        { .child = m_body,
            .title = _x(QStringLiteral("history")),
            .subtitle = _x(QStringLiteral("history_s")),
            .onClose = [this] { kit::sheets::closeOwnRoute(this); },
            .insets = QMargins(18, 10, 18, 18),
            .haptics = m_haptics }));
    if (m_list) {
        rebuild();
        // The first page once the sheet is on screen.
        QMetaObject::invokeMethod(
            this, [this] { (void)more(); }, Qt::QueuedConnection);
    }
}

QCoro::Task<> ChatHistorySheet::more()
{
    const std::optional<firebase::DocumentRef> user = m_user();
    if (m_loading || m_done || !user)
        co_return;
    // Set before the wait, so a scroll or a queued check that calls more() meanwhile returns at
    // once.
    m_loading = true;
    // The sheet can be closed and deleted during the read; after the wait no member may be touched
    // until this pointer has been checked.
    QPointer<ChatHistorySheet> self(this);
    const Result<firebase::QuerySnapshot> page = co_await ivraConversationPage(&m_store, user->toReference(), m_cursor);
    if (!self)
        co_return;
    qsizetype added = 0;
    if (page) {
        for (const firebase::DocumentSnapshot &doc : page->docs) {
            // Chats of another version get no row, yet they still count in m_read and move the
            // cursor, so the next page starts after them.
            if (doc.data.value(QStringLiteral("v")) == Value(kConversationVersion)) {
                m_rows.push_back(doc);
                ++added;
            }
        }
        if (!page->docs.empty())
            m_cursor = page->docs.back();
        m_read += page->size();
        // A page shorter than asked for is the last one. With pages of 20 and a limit of 60, three
        // full pages bring m_read to 60 and end the list too.
        m_done = page->size() < kHistoryPageSize || m_read >= kHistoryReadMax;
    } else {
        // A failed read ends the list: rows already loaded stay, the spinner goes and more() does
        // nothing from then on.
        m_done = true;
    }
    m_loading = false;
    rebuild();
    // A page that added no row goes straight on to the next. With m_rows still empty there is no
    // m_loader, so the visibility check alone would never continue.
    if (added == 0 && !m_done)
        co_await more();
}

void ChatHistorySheet::rebuild()
{
    while (QLayoutItem *item = m_list->takeAt(0)) {
        if (QWidget *old = item->widget()) {
            // Deletion waits for the event loop, so the old widget is hidden now to keep it from
            // showing beside the new rows.
            old->hide();
            old->deleteLater();
        }
        delete item;
    }
    // It may point at a spinner just scheduled for deletion; only the branch with rows and more
    // pages sets it again.
    m_loader = nullptr;
    if (m_rows.empty() && !m_done) {
        m_list->addWidget(new Spinner(nullptr, 36, 3, 30));
    } else if (m_rows.empty()) {
        QLabel *empty = kit::sheets::styledLabel(_x(QStringLiteral("no_history")),
            i18n::ivraFont(15, 500, { .color = kit::withAlpha(Qt::white, 0.8), .height = 1.4 }));
        empty->setContentsMargins(6, 18, 6, 18);
        empty->setAlignment(Qt::AlignCenter);
        m_list->addWidget(empty);
    } else {
        for (const firebase::DocumentSnapshot &doc : m_rows) {
            // Copied for the closure, because doc refers into m_rows, which may move its elements
            // when it grows.
            const QString id = doc.id();
            auto *row = new ChatButton(nullptr, kRowStyle, rowTitle(doc.data), m_haptics,
                [this, id] { kit::sheets::closeOwnRoute(this, Value(id)); });
            row->setObjectName(QStringLiteral("history-row"));
            row->row()->addWidget(new KindTile(row, doc.data.value(QStringLiteral("kind")).toString()));
            auto *texts = new QVBoxLayout;
            texts->setSpacing(3);
            texts->addWidget(new ChatLine(row, rowTitle(doc.data), i18n::ivraFont(15, 700)));
            if (const Value edited = doc.data.value(QStringLiteral("timeEdited")); edited.isTimestamp())
                texts->addWidget(new ChatLine(row,
                    shell::relativeDateTime(edited.toTimestamp().toDateTime().toLocalTime(),
                        i18n::FFLocalizations::of().languageCode(), m_clock),
                    i18n::ivraFont(12.5, 500, { .color = kit::withAlpha(Qt::white, 0.6) })));
            row->row()->addLayout(texts, 1);
            row->row()->addWidget(new ChatIcon(row, icons::round::kChevronRight, 20, kit::withAlpha(Qt::white, 0.6)));
            m_list->addWidget(row);
        }
        if (!m_done) {
            m_loader = new Spinner(nullptr, 22, 2.2, 14);
            m_list->addWidget(m_loader);
        }
    }
    m_list->addStretch(1);
    // Shown now, not on the next turn, so the list is measured with its rows.
    for (int i = 0; i < m_list->count(); ++i)
        if (QWidget *row = m_list->itemAt(i)->widget())
            row->show();
    const int screen = int(ui::MediaQuery::of(this).size.height());
    m_scroll->setMaximumHeight(screen > 0 ? int(screen * kListShare) : QWIDGETSIZE_MAX);
    // Short lists get their full height and long ones stop at the maximum and scroll: a screen 800
    // high allows 496, so 300 of rows gives 300 and 900 gives 496.
    m_scroll->setMinimumHeight(std::min(m_list->sizeHint().height(), m_scroll->maximumHeight()));
    // The end of the list in view loads the next page, after this frame.
    QMetaObject::invokeMethod(this, &ChatHistorySheet::loadWhenLoaderShows, Qt::QueuedConnection);
}

void ChatHistorySheet::loadWhenLoaderShows()
{
    if (!m_loader || m_loading || m_done)
        return;
    // Measured where the new rows put it, not where a fresh widget starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The spinner's place in viewport coordinates, so overlapping the viewport's own rect means it
    // is scrolled into view.
    const QRect loader(m_loader->mapTo(m_scroll->viewport(), QPoint()), m_loader->size());
    if (m_scroll->isVisible() && loader.intersects(m_scroll->viewport()->rect()))
        (void)more();
}

QStringList ChatHistorySheet::shownTitles() const
{
    QStringList titles;
    // While the sheet is visible, rows that rebuild() hid but that are not yet deleted are left
    // out.
    for (const auto *line : findChildren<ChatButton *>(QStringLiteral("history-row")))
        if (line->isVisibleTo(this) || !isVisible())
            titles << line->accessibleName();
    return titles;
}

QCoro::Task<std::optional<QString>> ivraShowHistorySheet(
    QWidget *context, firebase::Firestore *store, IvraChatContext::User user, ui::Haptics *haptics, const Clock *clock)
{
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.backgroundColor = Qt::transparent;
    // The sheet keeps references to the store and the clock, so both must outlive it.
    const Value chosen = co_await ui::showModalBottomSheet(
        context, [store, user, haptics, clock] { return new ChatHistorySheet(*store, user, haptics, *clock); },
        options);
    // The close button passes no id, so the result is then not a string and counts as no choice.
    if (!chosen.isString())
        co_return std::nullopt;
    co_return chosen.toString();
}

} // namespace ivra::chat
