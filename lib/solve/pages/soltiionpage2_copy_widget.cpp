/*
 * Shows a saved solution. build reads the route's texts as optionals, answerOf picks the one to
 * show, and the constructor gives it to the solution screen along with the callbacks for the
 * steps, home and chat. Args is not kept, so whatever is needed later has to be captured.
 */
#include "soltiionpage2_copy_widget.h"

#include "page_params.h"
#include "solution_page_actions.h"

#include <firebase/firebase_app.h>
#include <solve/screens/solution_screen.h>
#include <solve/screens/solve_widgets.h>
#include <ui/text/icons.h>

#include <QVBoxLayout>

namespace ivra::solve {

Soltiionpage2CopyWidget::Soltiionpage2CopyWidget(QWidget *parent, SolveServices services, Args args)
    : QWidget(parent)
    , m_model(shell::createModel<Soltiionpage2CopyModel>(this))
{
    // Picked once, so the screen and the steps page opened from it work on the same text.
    const QString answer = answerOf(args);
    m_screen = new IvraSolutionScreen(this, services.state, &services.firebase, services.device,
        {
            .answer = answer,
            .onSteps
            = [this, answer](
                  IvraSolutionTranslation shown) { openSteps(this, QStringLiteral("detailedCopy"), answer, shown); },
            .onHome = [this] { goHome(this); },
            .onAsk = [this] { openChat(this); },
            .leadingIcon = icons::round::kHome,
        });
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_screen);
}

QString Soltiionpage2CopyWidget::answerOf(const Args &args)
{
    // Only an absent text gives way to the next. Without a detailed solution, a simple one "x = 4"
    // wins over the question "2x = 8"; a detailed solution that is given but empty still wins over
    // both.
    return args.detailedSolution.value_or(args.simpleSolution.value_or(args.questionContent.value_or(QString())));
}

QWidget *Soltiionpage2CopyWidget::build(const shell::FFParameters &params, SolveServices services)
{
    // The optional readers keep absent apart from empty. With textParam a missing detailed
    // solution would arrive as an empty string, and answerOf would stop there.
    return new Soltiionpage2CopyWidget(nullptr, services,
        {
            .questionContent = optionalTextParam(params, QStringLiteral("questionContent")),
            .title = optionalTextParam(params, QStringLiteral("title")),
            .simpleSolution = optionalTextParam(params, QStringLiteral("simpleSolution")),
            .detailedSolution = optionalTextParam(params, QStringLiteral("detailedSolution")),
        });
}

} // namespace ivra::solve
