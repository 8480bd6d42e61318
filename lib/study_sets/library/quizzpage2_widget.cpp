/*
 * Feeds the library page with live data and opens the full pages when a section is tapped. Three
 * feeds, for solutions, flashcards and quizzes, and the session's user document all report to
 * refresh, which gathers everything into one Data and passes it to the view. The feeds are
 * switched on and off together as the tab comes on stage or leaves it. What they have loaded is
 * read afresh each time, so no copy of it is kept in this class.
 */
#include "quizzpage2_widget.h"

#include "library_view.h"

#include <backend/auth/session.h>
#include <backend/queries.h>
#include <shell/router/app_router.h>
#include <shell/widgets/number_format.h>
#include <study_sets/pages/study_params.h>

#include <firebase/firebase_app.h>
#include <ui/animation/ticker_mode.h>
#include <ui/navigation/router.h>

#include <QVBoxLayout>

namespace ivra::study {

namespace {

// The signed-in student's documents, newest first.
backend::QueryBuilder mine(QString uid)
{
    // The uid is captured by value, so the filter keeps the student it was made for, even if it
    // runs after mine has returned.
    return [uid](firebase::Query query) {
        return query.where(QStringLiteral("uid"), uid).orderBy(QStringLiteral("timeCreated"), true);
    };
}

QString userDocumentId(const backend::Session &session)
{
    const auto reference = session.reference();
    return reference ? reference->id() : QString();
}

} // namespace

// The query functions read the session when they are called, not when they are made, so a new
// query uses whoever is signed in then. Solutions and flashcards are matched by the id of the user
// document, quizzes by the session's uid. Page size and maximum are equal, which holds each feed
// to a single window of 6, 5 and 6 records. Nothing is switched on here; that waits for
// syncActive.
Quizzpage2Widget::Quizzpage2Widget(const StudyServices &services, QWidget *parent)
    : QWidget(parent)
    , m_session(services.session)
    , m_solutions(
          [store = &services.firebase.firestore(), session = &services.session](
              int limit) { return backend::queryIvraProblemsRecord(*store, mine(userDocumentId(*session)), limit); },
          [this] { refresh(); }, { .pageSize = kSolutionsLimit, .maximum = kSolutionsLimit })
    , m_flashcards(
          [store = &services.firebase.firestore(), session = &services.session](
              int limit) { return backend::queryFlashcardsRecord(*store, mine(userDocumentId(*session)), limit); },
          [this] { refresh(); }, { .pageSize = kFlashcardsLimit, .maximum = kFlashcardsLimit })
    , m_quizzes([store = &services.firebase.firestore(), session = &services.session](
                    int limit) { return backend::queryQuizzesRecord(*store, mine(session->uid()), limit); },
          [this] { refresh(); }, { .pageSize = kQuizzesLimit, .maximum = kQuizzesLimit })
    , m_view(new IvraLibraryView(this,
          {
              .onOpenSolutions = [this] { openSolutions(); },
              .onOpenFlashcards = [this] { openFlashcards(); },
              .onOpenQuizzes = [this] { openLibrary(); },
          },
          &services.device.haptics()))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view);
    // The stats follow the user document without touching the feeds.
    connect(&m_session.documentChanged(), &ChangeNotifier::changed, this, &Quizzpage2Widget::refresh);
    // Gives the view its first data, so lists without a value show as loading from the start.
    refresh();
}

Quizzpage2Widget::~Quizzpage2Widget()
{
    // The feeds' callbacks call refresh on this widget, so they are shut down before its members
    // are destroyed.
    m_solutions.dispose();
    m_flashcards.dispose();
    m_quizzes.dispose();
}

void Quizzpage2Widget::showEvent(QShowEvent *)
{
    syncActive();
}

void Quizzpage2Widget::hideEvent(QHideEvent *)
{
    syncActive();
}

// The shell turns the tickers off for a tab it moves off stage, then hides it.
void Quizzpage2Widget::syncActive()
{
    // Both conditions are needed: a tab can be shown while its tickers are off. Only show and hide
    // events lead here, so a ticker change by itself takes effect at the next of them.
    const bool active = isVisible() && ui::TickerMode::isEnabled(this);
    if (active == m_active)
        return;
    m_active = active;
    m_solutions.setActive(active);
    m_flashcards.setActive(active);
    m_quizzes.setActive(active);
}

void Quizzpage2Widget::refresh()
{
    IvraLibraryView::Data data;
    if (const auto &items = m_solutions.items()) {
        // The list is created before the loop so that a loaded but empty feed gives an empty list,
        // which the view answers with a hint, and not a missing one, which it takes as still
        // loading.
        data.solutions.emplace();
        for (const auto &record : *items)
            data.solutions->push_back(library::solution(record));
    }
    if (const auto &items = m_flashcards.items()) {
        data.flashcards.emplace();
        for (const auto &record : *items)
            data.flashcards->append(library::cardSubject(record));
    }
    if (const auto &items = m_quizzes.items()) {
        data.quizzes.emplace();
        for (const auto &record : *items)
            data.quizzes->push_back(library::quizItem(record));
    }
    data.solutionsUnanswered = m_solutions.unanswered();
    data.flashcardsUnanswered = m_flashcards.unanswered();
    data.quizzesUnanswered = m_quizzes.unanswered();
    const auto &user = m_session.document();
    // Without a user document, points and streak both count as 0.
    data.points = shell::formatNumber(double(user ? user->totalPoints() : 0),
        { .formatType = shell::FormatType::Decimal, .decimalType = shell::DecimalType::PeriodDecimal });
    data.streak = int(user ? user->streak() : 0);
    m_view->setData(std::move(data));
}

// Opens the quiz page without a tab parameter, where openFlashcards opens the same page with tab
// set to "flashcards". If no router is found for this widget, the tap does nothing.
void Quizzpage2Widget::openLibrary()
{
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(QStringLiteral("quizzpage"), {}, instantFade());
}

void Quizzpage2Widget::openFlashcards()
{
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(
            QStringLiteral("quizzpage"), { { QStringLiteral("tab"), QStringLiteral("flashcards") } }, instantFade());
}

void Quizzpage2Widget::openSolutions()
{
    // Unlike the other two, this push passes no transition and so takes the router's default.
    if (ui::Router *router = shell::routerFor(this))
        (void)router->pushNamed(QStringLiteral("recentsolutionCopy"));
}

} // namespace ivra::study
