// The page's ideas and saved lessons: suggestions with their cache, open requests, the history
// sheet and deleting.
#include "whiteboard_page.h"

#include "board_view.h"
#include "history/history_sheet.h"
#include "page_overlays.h"
#include "page_style.h"
#include "page_texts.h"

#include <whiteboard/player/whiteboard_controller.h>

#include <backend/auth/auth_util.h>

#include <ui/overlay/sheets.h>

#include <core/preferences.h>

#include <QScrollBar>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

namespace {

// The history sheet opens at this share of the height and is dragged between the other two.
constexpr double kHistoryHeight = 0.72;
constexpr ui::SheetExtentRange kHistoryDragRange { 0.4, 0.95 };

// The key holds both the user and the language, so another account or the other language never
// reads this list.
QString ideasKey(const QString &lang)
{
    return QStringLiteral("wb_ideas_") + backend::currentUserUid() + u'_' + lang;
}

} // namespace

// Shows the stored ideas first, if there are any, then replaces them with the server's answer.
// m_ideasLoad lets one load run at a time: calls that arrive meanwhile collapse into a single
// further run, which reads the language and the major afresh.
QCoro::Task<> WhiteboardPage::loadIdeas()
{
    if (m_ideasLoad != IdeasLoad::idle) {
        m_ideasLoad = IdeasLoad::loadingThenAgain;
        co_return;
    }
    m_ideasLoad = IdeasLoad::loading;
    sync();
    const QString lang = isAr() ? QStringLiteral("ar") : QStringLiteral("en");
    const QString key = ideasKey(lang);
    if (!m_ideas) {
        const std::optional<QStringList> stored = m_prefs.getStringList(key);
        // A stored list that is too short counts as none, and one in a language the page isn't
        // showing ideas for is left alone.
        if (stored && stored->size() >= kMinIdeas && m_ideasLang == lang) {
            m_ideas = *stored;
            sync();
        }
    }
    QPointer<WhiteboardPage> self(this);
    const std::optional<QString> major = m_major ? m_major() : std::nullopt;
    const ApiResult<WhiteboardIdeas> answer = co_await m_api.suggestions(lang, major, this);
    if (!self)
        co_return;
    if (!answer) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard suggestions failed: ") + answer.error().toString());
    } else if (answer.value().suggestions.size() >= kMinIdeas) {
        // Saved under the language that was asked for, even if the page has changed language
        // during the request; only the ideas on show depend on m_ideasLang.
        m_prefs.setStringList(key, answer.value().suggestions);
        if (m_ideasLang == lang)
            m_ideas = answer.value().suggestions;
    }
    // Read before the reset below, and the reset comes before the second run, because loadIdeas()
    // returns early unless the state is idle.
    const bool again = m_ideasLoad == IdeasLoad::loadingThenAgain;
    m_ideasLoad = IdeasLoad::idle;
    sync();
    if (again)
        co_await loadIdeas();
}

void WhiteboardPage::onOpenRequest()
{
    const std::optional<QString> id = openRequest().value();
    if (!id)
        return;
    // The id is already copied, so the request is cleared first and a later call finds nothing to
    // open, also when the lesson is the current one.
    openRequest().clear();
    if (m_c->session().sessionId() == *id)
        return;
    (void)m_c->session().openSession(*id);
}

QCoro::Task<> WhiteboardPage::open(QString id)
{
    QPointer<WhiteboardPage> self(this);
    const bool opened = co_await m_c->session().openSession(id);
    // A lesson that failed to open leaves the board at its present place.
    if (self && opened)
        m_board->jumpTo(0);
}

// Starts a refresh of the recent lessons without waiting for it, then shows the sheet and opens
// the lesson whose id it returns. A result that isn't a string opens nothing.
QCoro::Task<> WhiteboardPage::openHistory()
{
    (void)m_c->session().refreshRecent();
    ui::SheetOptions options;
    options.scrollControlled = true;
    options.heightFraction = kHistoryHeight;
    options.dragExtent = kHistoryDragRange;
    options.backgroundColor = Qt::transparent;
    QPointer<WhiteboardPage> self(this);
    const Value chosen = co_await ui::showModalBottomSheet(
        this,
        [this, ar = isAr()] {
            return new WbHistorySheet(*m_c, ar, m_pal.brand, [page = QPointer(this)](const SessionSummary &session) {
                if (page)
                    (void)page->confirmDelete(session);
            });
        },
        options);
    if (self && chosen.isString())
        co_await open(chosen.toString());
}

// The session is taken by value because its id is needed after the dialog's wait, when the
// caller's object may be gone.
QCoro::Task<> WhiteboardPage::confirmDelete(SessionSummary session)
{
    const bool ar = isAr();
    WbAlert alert;
    alert.title = wbtext::kDeleteTitle.pick(ar);
    alert.titleSize = 17;
    alert.body = session.title;
    alert.bodySize = 14;
    alert.bodyColor = wbcolor::kMuted;
    alert.centred = false;
    alert.actions.push_back({ wbtext::kCancel.pick(ar), wbcolor::kMuted, 500, Value(false) });
    alert.actions.push_back({ wbtext::kDelete.pick(ar), wbcolor::kErrorTop, 700, Value(true) });
    QPointer<WhiteboardPage> self(this);
    const Value answer = co_await wbShowAlert(this, std::move(alert));
    // Dismissing the dialog gives null and Cancel gives false, so only the Delete action gets past
    // this.
    if (self && answer == Value(true))
        co_await m_c->session().deleteSession(session.id);
}

} // namespace ivra::whiteboard
