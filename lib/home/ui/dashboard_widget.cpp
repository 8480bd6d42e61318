/*
 * Gathers four live queries, the saved lessons, the user document and the app state into one data
 * set for the home view, and turns the view's taps into sheets, dialogs and pages. Feed answers,
 * state and language changes end in refresh(), which rebuilds that data set as a whole. Visibility
 * drives syncActive(), which switches the feeds on and off. The first show queues firstDisplay(),
 * which waits for the user document, marks the visit and may start the walkthrough. Coroutines
 * that use the widget after a wait hold a QPointer and test it first, because the page may be gone
 * by then.
 */
#include "dashboard_widget.h"

#include "home_view.h"
#include "plus_guide_card.h"

#include <home/engine/home_rules.h>
#include <home/engine/home_widgets.h>
#include <home/engine/plus_guide.h>
#include <home/engine/streak.h>
#include <home/saved_lessons.h>
#include <home/sheets/create_menu.h>
#include <home/sheets/goal_sheets.h>
#include <home/sheets/progress_sheet.h>

#include <backend/auth/session.h>
#include <backend/queries.h>
#include <base/app_state.h>
#include <i18n/localizations.h>
#include <lectures/api/recording_sheet.h>
#include <shell/router/app_router.h>
#include <shell/router/tab_request.h>
#include <shell/widgets/widget_utils.h>
#include <solve/api/scanner_sheet.h>
#include <study_sets/api/options_dialogs.h>
#include <whiteboard/api/open_request.h>

#include <firebase/firebase_app.h>
#include <media/media.h>
#include <ui/animation/ticker_mode.h>
#include <ui/device/device.h>
#include <ui/navigation/router.h>
#include <ui/overlay/coach_mark.h>
#include <ui/overlay/dialogs.h>

#include <core/clock.h>
#include <core/owned_delay.h>
#include <core/preferences.h>

#include <QApplication>
#include <QVBoxLayout>

namespace ivra::home {

namespace {

using backend::QueryBuilder;

// The lambda copies its arguments because it runs after this call has returned. The `true` asks
// for descending order, so a query limit keeps the latest entries.
QueryBuilder newest(const QString &field, Value owner, const QString &order)
{
    return [field, owner, order](firebase::Query query) { return query.where(field, owner).orderBy(order, true); };
}

QString userDocumentId(const backend::Session &session)
{
    const auto reference = session.reference();
    return reference ? reference->id() : QString();
}

// Recordings are matched by a document reference instead of an id string, so the filter value has
// to be of that type. Without a user reference it is a default Value.
Value userReference(const backend::Session &session)
{
    const auto reference = session.reference();
    return reference ? Value(reference->toReference()) : Value();
}

} // namespace

// The feed callbacks read the session when they are called instead of keeping an id from
// construction, so a query built after a change of user filters on the new one. Page size and
// maximum are the same number, 6, as the recent list needs no further pages.
DashboardWidget::DashboardWidget(HomeServices services, QWidget *parent)
    : QWidget(parent)
    , m_services(services)
    , m_solutionsFeed(
          [this](int limit) {
              return backend::queryIvraProblemsRecord(m_services.firebase.firestore(),
                  newest(QStringLiteral("uid"), m_services.session.uid(), QStringLiteral("timeCreated")), limit);
          },
          [this] { refresh(); }, { .pageSize = kFeedSize, .maximum = kFeedSize })
    , m_quizzesFeed(
          [this](int limit) {
              return backend::queryQuizzesRecord(m_services.firebase.firestore(),
                  newest(QStringLiteral("uid"), m_services.session.uid(), QStringLiteral("timeCreated")), limit);
          },
          [this] { refresh(); }, { .pageSize = kFeedSize, .maximum = kFeedSize })
    , m_cardsFeed(
          [this](int limit) {
              return backend::queryFlashcardsRecord(m_services.firebase.firestore(),
                  newest(QStringLiteral("uid"), userDocumentId(m_services.session), QStringLiteral("timeCreated")),
                  limit);
          },
          [this] { refresh(); }, { .pageSize = kFeedSize, .maximum = kFeedSize })
    , m_recordingsFeed(
          [this](int limit) {
              return backend::queryRecordingRecord(m_services.firebase.firestore(),
                  newest(QStringLiteral("userID"), userReference(m_services.session), QStringLiteral("time")), limit);
          },
          [this] { refresh(); }, { .pageSize = kFeedSize, .maximum = kFeedSize })
    , m_view(new IvraHomeView(this,
          {
              .onRecentTap = [this](int index) { openRecent(index); },
              .onAccount = [this] { openAccount(); },
              .onStreakTile = [this] { openProgress(); },
              .onGoalsTile = [this] { openGoals(); },
              .onGoalsTileLongPress = [this] { openGoalsDialog(); },
              .onPlus = [this] { openAiOptions(); },
              .plusWrapper =
                  [this](QWidget *plus) {
                      // Named from the moment the walkthrough is decided, so the overlay finds it.
                      return shell::addWalkthrough(plus, QString::fromLatin1(IvraPlusGuide::kPlusKey),
                          m_model.walkthroughArmed ? this : nullptr);
                  },
          },
          &m_services.device.haptics(), m_services.clock))
    , m_api(makeHomeWhiteboardApi(m_services.firebase))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    connect(&m_services.state, &ChangeNotifier::changed, this, &DashboardWidget::refresh);
    // The rows' ages and counts are words of the app language.
    connect(&i18n::FFLocalizations::localeChanged(), &ChangeNotifier::changed, this, &DashboardWidget::refresh);
    connect(&IvraHomeWidgets::pendingAction(), &ChangeNotifier::changed, this, &DashboardWidget::onWidgetAction);
    connect(&m_services.device.lifecycle(), &ui::AppLifecycle::stateChanged, this, &DashboardWidget::onLifecycle);
    // A widget link that launched the app waits for the user document, however late it comes.
    connect(&m_services.session.documentChanged(), &ChangeNotifier::changed, this, [this] {
        refresh();
        onWidgetAction();
    });
    // A QCoro task starts at once and goes on after its handle is dropped, so nothing is awaited
    // here. Signed out, loadLessons() reaches refresh() within this very call, which is why it has
    // to come after the view is built.
    loadLessons();
    refresh();
}

DashboardWidget::~DashboardWidget()
{
    // The feeds' callbacks capture `this`, so they are disposed of while the widget's members
    // still exist.
    m_solutionsFeed.dispose();
    m_quizzesFeed.dispose();
    m_cardsFeed.dispose();
    m_recordingsFeed.dispose();
    if (m_model.walkthroughController)
        m_model.walkthroughController->finish();
}

void DashboardWidget::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    syncActive();
    if (m_firstFrameSeen)
        return;
    // Show events come again with each return to the tab; the flag limits firstDisplay() to once
    // per widget.
    m_firstFrameSeen = true;
    // Queued, so the show event finishes first. With `this` as the context, Qt drops the call if
    // the widget is destroyed before it runs.
    QMetaObject::invokeMethod(
        this, [this] { firstDisplay(); }, Qt::QueuedConnection);
}

void DashboardWidget::hideEvent(QHideEvent *)
{
    syncActive();
}

void DashboardWidget::mousePressEvent(QMouseEvent *event)
{
    // A tap outside any field ends typing.
    if (QWidget *focused = QApplication::focusWidget(); focused && isAncestorOf(focused))
        focused->clearFocus();
    QWidget::mousePressEvent(event);
}

// The shell turns the tickers off for a tab it moves off stage, then hides it.
void DashboardWidget::syncActive()
{
    const bool active = isVisible() && ui::TickerMode::isEnabled(this);
    // Show and hide events may arrive without a real change; returning here keeps them from
    // reloading the lessons or switching the feeds again.
    if (active == m_active)
        return;
    m_active = active;
    // A lesson made on the whiteboard tab meanwhile is in the list when the tab is back on stage.
    if (active && m_wasActive)
        loadLessons();
    // Updated after the test above, so the first activation does not load the lessons a second
    // time: the constructor has already asked for them.
    m_wasActive = m_wasActive || active;
    m_solutionsFeed.setActive(active);
    m_quizzesFeed.setActive(active);
    m_cardsFeed.setActive(active);
    m_recordingsFeed.setActive(active);
}

// Reads each source's present value and keeps nothing from the previous run, so callers need no
// particular order and may call it more often than needed.
void DashboardWidget::refresh()
{
    m_recent = recentItems(
        {
            .solutions = m_solutionsFeed.items(),
            .quizzes = m_quizzesFeed.items(),
            .cards = m_cardsFeed.items(),
            .recordings = m_recordingsFeed.items(),
            .lessons = m_lessons,
        },
        m_services.clock);
    std::optional<std::vector<IvraActivity>> rows;
    // No list and an empty list stay distinct on the way to the view. The rows keep the order of
    // m_recent, because openRecent() uses the view's row index to look up the target there.
    if (m_recent) {
        rows.emplace();
        for (const RecentEntry &entry : *m_recent)
            rows->push_back(entry.activity);
    }
    const base::FFAppState &state = m_services.state;
    const std::optional<backend::UsersRecord> &user = m_services.session.document();
    m_view->setData({
        .name = studentName(state.userName(), user),
        .streak = user ? user->streak() : 0,
        .done = state.TodaysCompleted(),
        .goal = state.ProgressValue(),
        .recent = std::move(rows),
        .recentUnanswered = m_solutionsFeed.unanswered() || m_quizzesFeed.unanswered() || m_cardsFeed.unanswered()
            || m_recordingsFeed.unanswered(),
    });
}

// Success replaces the list. A failed call keeps the lessons loaded earlier, so a dropped
// connection does not empty the page.
QCoro::Task<> DashboardWidget::loadLessons()
{
    QPointer self(this);
    // The saved lessons are a signed-in student's; signed out there is nothing to ask for.
    if (!m_services.session.loggedIn()) {
        if (!m_lessons)
            m_lessons.emplace();
        refresh();
        co_return;
    }
    // Kept alive here: the page may close while the call runs.
    const std::shared_ptr<whiteboard::WhiteboardApi> api = m_api;
    whiteboard::ApiResult<std::vector<whiteboard::SessionSummary>> loaded = co_await api->sessions(this);
    if (!self)
        co_return;
    if (loaded) {
        std::vector<whiteboard::SessionSummary> first = std::move(loaded).value();
        // Tested first because resize() on a shorter vector would pad it with blank summaries.
        if (first.size() > size_t(kRecentMax))
            first.resize(size_t(kRecentMax));
        self->m_lessons = std::move(first);
    } else if (!self->m_lessons) {
        // A first failure still sets an empty list, so that "not loaded yet" does not last
        // forever.
        self->m_lessons.emplace();
    }
    self->refresh();
}

QCoro::Task<> DashboardWidget::markVisit()
{
    QPointer self(this);
    // The refresh waits for this to finish, since the streak shown is read from the user document.
    co_await IvraStreak::markVisit(this, m_services);
    if (self)
        self->refresh();
}

// Coming back to the app counts as a visit and may follow changes made elsewhere. Both tasks start
// without waiting for each other, and each refreshes the page itself.
void DashboardWidget::onLifecycle(ui::AppLifecycleState state)
{
    if (state != ui::AppLifecycleState::Resumed)
        return;
    markVisit();
    loadLessons();
}

// Runs when the pending action changes, when the user document changes and once from
// firstDisplay(). On Wait the action stays where it is, so a later one of these calls can pick it
// up.
void DashboardWidget::onWidgetAction()
{
    const std::optional<IvraWidgetAction> pending = IvraHomeWidgets::pendingAction().value();
    switch (widgetActionStep(pending, m_services.session.document().has_value(), m_services.clock)) {
    case WidgetActionStep::None:
    case WidgetActionStep::LeaveForShell:
    case WidgetActionStep::Wait:
        return;
    case WidgetActionStep::Drop:
        IvraHomeWidgets::pendingAction().setValue(std::nullopt);
        return;
    case WidgetActionStep::Run:
        // Cleared before it runs, so the next trigger does not start it twice. `pending` is a copy
        // and keeps the action after the shared value is gone.
        IvraHomeWidgets::pendingAction().setValue(std::nullopt);
        QMetaObject::invokeMethod(
            this, [this, action = *pending] { runWidgetAction(action); }, Qt::QueuedConnection);
        return;
    }
}

// An action with another name does nothing. No member is touched after a wait, so no QPointer is
// needed here.
QCoro::Task<> DashboardWidget::runWidgetAction(IvraWidgetAction action)
{
    if (action.action == QLatin1String("solve"))
        co_await sheet(true);
    else if (action.action == QLatin1String("record"))
        co_await sheet(false);
    else if (action.action == QLatin1String("newcards"))
        co_await newCardsDialog();
    else if (action.action == QLatin1String("cards"))
        co_await openCards(action.id);
}

// Opens the set named by the link. A missing or malformed id, a failed read, another student's set
// and a set without cards all lead to the dialog for new cards instead.
QCoro::Task<> DashboardWidget::openCards(std::optional<QString> id)
{
    QPointer self(this);
    std::optional<backend::FlashcardsRecord> set;
    if (id && isDocumentId(*id)) {
        // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
        firebase::DocumentRef reference
            = backend::FlashcardsRecord::collection(m_services.firebase.firestore()).doc(*id);
        const Result<backend::FlashcardsRecord> read
            = co_await backend::FlashcardsRecord::getDocumentOnce(std::move(reference));
        // A link names any id: only the signed-in student's own set opens.
        if (self && read && read->uid() == self->m_services.session.uid())
            set = *read;
    }
    if (!self)
        co_return;
    if (!set || set->fullCardDetails().isEmpty()) {
        co_await self->newCardsDialog();
        co_return;
    }
    const RecentTarget target = flashcardSetTarget(set->fullCardDetails());
    if (ui::Router *router = shell::routerFor(self))
        (void)router->pushNamed(target.route, target.query);
}

solve::SolveServices DashboardWidget::solveServices() const
{
    return { m_services.state, m_services.firebase, m_services.session, m_services.device, m_services.clock,
        *m_services.media };
}

QCoro::Task<> DashboardWidget::sheet(bool scanner)
{
    QPointer self(this);
    if (scanner)
        co_await solve::showScannerSheet(this, solveServices());
    else
        co_await lectures::showRecordingSheet(this, &m_services.recorder(), &m_services.session, &m_services.device);
    if (self)
        self->refresh();
}

QCoro::Task<> DashboardWidget::newCardsDialog()
{
    QPointer self(this);
    // Naming the task ends the temporaries of the braced argument before the wait starts, which
    // avoids the GCC 12 trouble noted in openCards().
    QCoro::Task<> dialog
        = study::showOptionsDialog(this, { &m_services.device.haptics(), m_services.media->filePicker() }, false);
    co_await std::move(dialog);
    if (self)
        self->refresh();
}

void DashboardWidget::openRecent(int index)
{
    if (!m_recent || index < 0 || index >= int(m_recent->size()))
        return;
    // A copy, so the target stays valid even if opening the page leads to a refresh() that
    // replaces m_recent.
    const RecentTarget target = (*m_recent)[size_t(index)].target;
    if (!target.lessonId.isEmpty()) {
        // The whiteboard page takes the request when it opens.
        whiteboard::whiteboardOpenRequest().set(target.lessonId);
        shell::openWhiteboardTab();
        return;
    }
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(target.route, target.query);
}

QCoro::Task<> DashboardWidget::openAiOptions()
{
    QPointer self(this);
    // The builder copies the services it passes on and does not capture `this`, so building the
    // dialog does not depend on the page.
    const ui::WidgetBuilder builder
        = [solve = solveServices(), recorder = m_services.recorder] { return new AioptionsWidget(solve, recorder); };
    const ui::DialogOptions options;
    co_await ui::showDialog(this, builder, options);
    if (self)
        self->refresh();
}

QCoro::Task<> DashboardWidget::openGoals()
{
    QPointer self(this);
    co_await showGoalSheet(this, &m_services.state, &m_services.device.haptics());
    if (self)
        self->refresh();
}

// Nothing follows the wait: changes to the app state reach the view through its `changed` signal,
// which is connected to refresh().
QCoro::Task<> DashboardWidget::openGoalsDialog()
{
    co_await showGoalDialog(this, &m_services.state, &m_services.device.haptics());
}

QCoro::Task<> DashboardWidget::openProgress()
{
    QPointer self(this);
    co_await showProgressSheet(this, &m_services.session, &m_services.device);
    if (self)
        self->refresh();
}

void DashboardWidget::openAccount()
{
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(QStringLiteral("Accountsetting"));
}

QCoro::Task<> DashboardWidget::firstDisplay()
{
    QPointer self(this);
    // Checks up to 20 times, 250 ms apart, so about 5 seconds in all; a document that is already
    // there costs no wait. If none comes, this widget starts no walkthrough, though a later resume
    // still marks a visit.
    for (int i = 0; i < kUserChecks && !m_services.session.document(); ++i) {
        co_await delay(kUserCheckMs, self.data());
        if (!self)
            co_return;
    }
    if (!m_services.session.document() || !m_services.session.reference())
        co_return;
    co_await markVisit();
    if (!self)
        co_return;
    // Picks up an action that was set before the constructor connected to its signal and would
    // otherwise go unnoticed.
    self->onWidgetAction();

    // Fetched again, because the document may have changed or gone during the wait above.
    const std::optional<backend::UsersRecord> &user = m_services.session.document();
    // The walkthrough is for students who have made nothing yet: a single problem, flashcard or
    // quiz in these counters is enough to skip it.
    if (!user || user->numberOfProbelms() != 0 || user->numberOfFlashcards() != 0 || user->numberofQuizzes() != 0)
        co_return;
    Preferences &prefs = m_services.prefs;
    const bool seen = co_await IvraPlusGuide::seen(&prefs);
    if (seen || !self)
        co_return;
    // Recorded before the overlay appears, so closing the page during the 900 ms delay does not
    // bring the walkthrough back next time.
    IvraPlusGuide::markSeen(prefs);
    // The order matters: the plus button gets its key only while the flag is set, and the overlay
    // started below finds the button by that key.
    self->m_model.walkthroughArmed = true;
    self->refresh();
    co_await delay(kWalkthroughDelayMs, self.data());
    if (self && self->m_model.walkthroughArmed)
        self->createPageWalkthrough();
}

QCoro::Task<> DashboardWidget::openMenuAfterTap()
{
    QPointer self(this);
    co_await delay(kMenuAfterTapMs, self.data());
    if (self)
        co_await self->openAiOptions();
}

void DashboardWidget::createPageWalkthrough()
{
    QPointer self(this);
    // The tap callback holds the QPointer instead of `this`, since it may be called after the page
    // has closed. A null result means no overlay started, so the walkthrough is disarmed at once.
    ui::CoachMark *mark
        = ui::CoachMark::start(this, plusGuideOptions(), createWalkthroughTargets(&m_services.device.haptics(), [self] {
              if (self)
                  self->openMenuAfterTap();
          }));
    m_model.walkthroughController = mark;
    if (!mark) {
        m_model.walkthroughArmed = false;
        return;
    }
    // Resetting on destruction covers every way the overlay can end. With `this` as the context,
    // the connection goes away if the page is destroyed first.
    connect(mark, &QObject::destroyed, this, [this] {
        m_model.walkthroughController = nullptr;
        m_model.walkthroughArmed = false;
        refresh();
    });
}

} // namespace ivra::home
