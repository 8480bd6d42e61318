/*
 * Shows a practice problem and fetches its worked solution on request. build turns the route's
 * parameters into Args, and the constructor fills the page with a screen whose buttons call back
 * into it. showSolution runs the request under the thinking screen, then shows a toast or pushes
 * the solution page with both texts in its query. The page can be destroyed during that wait, so
 * nothing in it may be touched afterwards before the check.
 */
#include "quiz_widget.h"

#include "page_navigation.h"
#include "page_params.h"
#include "practice_calls.h"
#include "solution_page_actions.h"

#include <solve/screens/practice_screen.h>
#include <solve/screens/solve_texts.h>
#include <solve/screens/solve_widgets.h>
#include <ui/device/device.h>
#include <ui/text/icons.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/run_with_thinking.h>
#include <ui_kit/progress/thinking_texts.h>

#include <QPointer>
#include <QVBoxLayout>

namespace ivra::solve {

QuizWidget::QuizWidget(QWidget *parent, backend::AppHandle app, Args args, ui::Haptics *haptics)
    : QWidget(parent)
    , m_args(std::move(args))
    , m_app(std::move(app))
    , m_haptics(haptics)
    , m_model(shell::createModel<QuizModel>(this))
{
    // The problem is read from m_args because args has already been moved from. The task of
    // showSolution is dropped in the callback: a QCoro task starts at once and runs on without
    // being awaited.
    m_screen = new IvraPracticeScreen(this,
        {
            .problem = m_args.quiz,
            .onShowSolution = [this] { showSolution(); },
            .onHome = [this] { goHome(this); },
            .leadingIcon = icons::round::kHome,
        },
        m_haptics);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

QWidget *QuizWidget::build(const shell::FFParameters &params, SolveServices services)
{
    // Missing text parameters become empty strings and a missing file an empty optional. The
    // widget has no parent yet, so the receiver has to take it over.
    return new QuizWidget(nullptr, &services.firebase,
        {
            .quiz = textParam(params, QStringLiteral("quiz")),
            .qImage = fileParam(params, QStringLiteral("qImage")),
            .qManual = textParam(params, QStringLiteral("qManual")),
        },
        &services.device.haptics());
}

QCoro::Task<> QuizWidget::showSolution()
{
    // Turns null if the page is destroyed during the wait; this would then dangle.
    QPointer<QuizWidget> self(this);
    const QString problem = m_args.quiz;
    // The request holds its own copies of the app handle and the problem, so it does not depend on
    // the page's members.
    std::function<QCoro::Task<Result<QString>>()> request
        = [app = m_app, problem] { return requestPracticeSolution(app, problem); };
    auto run = kit::ivraRunWithThinking<QString>(this, std::move(request), kit::ivraThinkingSolving(), m_haptics);
    const Result<std::optional<QString>> result = co_await std::move(run);
    if (!self)
        co_return;
    // Any failure, not only the server's, ends in the same toast as no answer.
    if (!result || !*result || (*result)->trimmed().isEmpty()) {
        // The result has two layers, an error or an optional that may be empty. Blank text counts
        // as no answer too, so the solution page is not opened with nothing to show.
        kit::ivraToast(this, ivraSolveFailedText(this), true);
        co_return;
    }
    pushPage(this, QStringLiteral("detailedquiz"),
        { { QStringLiteral("detailed"), textQuery(problem) }, { QStringLiteral("detailed2"), textQuery(**result) } });
}

} // namespace ivra::solve
