/*
 * Runs a button's action as a coroutine, announces loading around it and logs what it throws.
 */
#include "loading_action.h"

#include <exception>
#include <ui_kit/ui_kit_log.h>

namespace ivra::kit {

LoadingAction::LoadingAction(QObject *parent, AsyncAction action, bool showLoadingIndicator)
    : QObject(parent)
    , m_action(std::move(action))
    , m_showLoadingIndicator(showLoadingIndicator)
{
}

void LoadingAction::press()
{
    if (!m_action || m_loading)
        return;
    // Set before run, because an action that never suspends finishes inside that call and its
    // reset must come last.
    if (m_showLoadingIndicator)
        setLoading(true);
    // The coroutine holds its own copy of the action, so replacing m_action does not disturb a
    // run.
    run(QPointer(this), m_action);
}

QCoro::Task<> LoadingAction::run(QPointer<LoadingAction> self, AsyncAction action)
{
    // A failing action must not escape into the event loop, and must not leave the spinner.
    try {
        co_await action();
    } catch (const std::exception &e) {
        log(lcUiKit(), QStringLiteral("Button action failed: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        log(lcUiKit(), QStringLiteral("Button action failed"));
    }
    // self is null if this object was destroyed during the wait.
    if (self && self->m_showLoadingIndicator)
        self->setLoading(false);
}

void LoadingAction::setLoading(bool loading)
{
    if (loading == m_loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged(loading);
}

} // namespace ivra::kit
