/*
 * Shows a fresh solution and offers a similar problem to practise on. build reads the route's
 * parameters, and the constructor lays out the solution screen, whose callbacks open the steps,
 * home or chat or start similar. That coroutine asks by photo or by text, waits under the thinking
 * screen, and either shows a toast or pushes the "quiz" page with the new problem. The photo file
 * and typed question are passed along as well.
 */
#include "soltiionpage2_widget.h"

#include "page_navigation.h"
#include "page_params.h"
#include "practice_calls.h"
#include "solution_page_actions.h"

#include <solve/screens/solution_screen.h>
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

namespace {
constexpr int kSimilarSeconds = 12;
}

Soltiionpage2Widget::Soltiionpage2Widget(QWidget *parent, SolveServices services, Args args)
    : QWidget(parent)
    , m_haptics(&services.device.haptics())
    , m_args(std::move(args))
    , m_app(&services.firebase)
    , m_model(shell::createModel<Soltiionpage2Model>(this))
{
    // The texts come from m_args, since args has been moved from by now.
    m_screen = new IvraSolutionScreen(this, services.state, &services.firebase, services.device,
        {
            .answer = m_args.detailed,
            .onSteps =
                [this](IvraSolutionTranslation shown) {
                    // Read from the member at the time of the tap; shown carries the translation
                    // the screen passes back.
                    openSteps(this, QStringLiteral("detailed"), m_args.detailed, shown);
                },
            .onHome = [this] { goHome(this); },
            .onAsk = [this] { openChat(this); },
            .onSimilar = [this] { similar(); },
            .leadingIcon = icons::round::kHome,
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

QWidget *Soltiionpage2Widget::build(const shell::FFParameters &params, SolveServices services)
{
    return new Soltiionpage2Widget(nullptr, services,
        {
            .detailed = textParam(params, QStringLiteral("detailed")),
            .qImage = fileParam(params, QStringLiteral("qImage")),
            .qManual = textParam(params, QStringLiteral("qManual")),
            .base64String = textParam(params, QStringLiteral("base64String")),
        });
}

QCoro::Task<> Soltiionpage2Widget::similar()
{
    QPointer<Soltiionpage2Widget> self(this);
    std::function<QCoro::Task<Result<QString>>()> request;
    // The photo route needs a file with bytes and its base64 text as well. A file whose
    // base64String is empty, for example, goes by text instead.
    if (m_args.qImage && !m_args.qImage->bytes.isEmpty() && !m_args.base64String.isEmpty())
        request = [app = m_app, base64 = m_args.base64String] { return requestSimilarFromPhoto(app, base64); };
    else
        request = [app = m_app, problem = similarSourceText(m_args.qManual, m_args.detailed)] {
            // problem was worked out when the lambda was made: the typed question, or the answer's
            // question part when that is blank.
            return requestSimilarFromText(app, problem);
        };
    // Both branches give a request of the same type, so the wait and the checks below serve photo
    // and text alike.
    auto run = kit::ivraRunWithThinking<QString>(
        this, std::move(request), kit::ivraThinkingSimilar(), m_haptics, kSimilarSeconds);
    const Result<std::optional<QString>> result = co_await std::move(run);
    // The page may have been closed during the wait; its members and this are usable only past
    // this check.
    if (!self)
        co_return;
    // Any failure, not only the server's, ends in the same toast as no answer.
    if (!result || !*result || (*result)->trimmed().isEmpty()) {
        // Reached for an error, a missing answer and a blank text, so the quiz page is not opened
        // without a problem.
        kit::ivraToast(this, ivraSolveFailedText(this), true);
        co_return;
    }
    // Both the result and its optional were checked above, so the double dereference is valid.
    ui::ParameterList query { { QStringLiteral("quiz"), textQuery(**result) } };
    if (m_args.qImage)
        query.append({ QStringLiteral("qImage"), fileQuery(*m_args.qImage) });
    // Sent even when empty, unlike the file, which is added only when there is one.
    // QuizWidget::build reads these same names with the matching types.
    query.append({ QStringLiteral("qManual"), textQuery(m_args.qManual) });
    // Pushed rather than replacing the stack, so this solution stays underneath the quiz.
    pushPage(this, QStringLiteral("quiz"), std::move(query));
}

} // namespace ivra::solve
