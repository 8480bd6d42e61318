/*
 * Hosts the quiz player for two routes that differ in whether points are awarded and where closing
 * leads. Both constructors pass these choices to hostPlayer(), which reads the quiz from the
 * route's parameters.
 */
#include "quiz_routes.h"

#include "study_params.h"

#include <study_sets/ui/quiz_player.h>

#include <shell/router/app_router.h>
#include <shell/router/router_navigation.h>

#include <ui/navigation/router.h>

#include <QVBoxLayout>

namespace ivra::study {

namespace {

// Runs while m_player is still being initialised, so it may use the shell just as a QWidget; that
// base is complete by then. The layout without margins makes the player fill the shell.
IvraQuizPlayer *hostPlayer(QWidget *shell, const shell::FFParameters &params, StudyServices services, bool awardPoints,
    std::function<void()> onClose)
{
    auto *player = new IvraQuizPlayer(shell, services,
        { .details = textParam(params, QStringLiteral("fullQuizzesDetails")).value_or(QString()),
            .questions = quizSchemeParam(params, QStringLiteral("quizScheme")),
            .awardPoints = awardPoints,
            .onClose = std::move(onClose) });
    auto *layout = new QVBoxLayout(shell);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(player);
    return player;
}

} // namespace

Quiz1Widget::Quiz1Widget(const shell::FFParameters &params, StudyServices services)
    : m_player(hostPlayer(this, params, services, true, [this] {
        // Looked up on closing, since the shell has no parent during construction.
        if (ui::Router *router = shell::routerFor(this))
            router->goNamed(QStringLiteral("quizzpage2"));
    }))
{
}

Quiz1BackendWidget::Quiz1BackendWidget(const shell::FFParameters &params, StudyServices services)
    : m_player(hostPlayer(this, params, services, false, [this] { shell::safePop(this); }))
{
}

} // namespace ivra::study
