#include "solve_run.h"

#include "solve_calls.h"

#include <backend/auth/session.h>
#include <base/app_state.h>
#include <base/route_params.h>
#include <base/transition_info.h>
#include <shell/router/app_router.h>
#include <solve/screens/solve_texts.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/progress/errors.h>

#include <firebase/firebase_app.h>
#include <firebase/functions.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <QScopeGuard>
#include <solve/solve_log.h>

namespace ivra::solve {

namespace {

// Pushes a named wait page and returns its route.
ui::Route *pushWaitPage(ui::Router *router, const QString &name, Value extra)
{
    router->pushNamed(name, {}, std::move(extra));
    ui::Route *top = router->navigator()->currentRoute();
    return top && top->name() == name ? top : nullptr;
}

ui::Route *openWaitPage(ui::Router *router, SolveModel model)
{
    if (model == SolveModel::Typed)
        return pushWaitPage(router, kTypedWaitRoute, {});
    const base::TransitionInfo instant { .animated = true, .kind = base::TransitionInfo::Kind::Fade, .durationMs = 0 };
    return pushWaitPage(router, kTurboWaitRoute, ValueMap { { base::kTransitionInfoKey, instant.toValue() } });
}

void closeWaitPage(const QPointer<ui::Route> &wait)
{
    if (wait && wait->isActive())
        wait->navigator()->removeRoute(wait);
}

QCoro::Task<SolveReply> request(firebase::FirebaseApp &app, const SolveJob &job)
{
    firebase::Functions *functions = &app.functions(QString::fromLatin1(firebase::Functions::kDefaultRegion));
    switch (job.model) {
    case SolveModel::Turbo:
        return requestTurboSolve(functions, job.base64);
    case SolveModel::ReviDodiv:
        return requestDeepSolve(functions, job.base64);
    case SolveModel::Typed:
        break;
    }
    return requestTypedSolve(functions, job.question);
}

std::optional<QString> storeErrorCode(const Error &error)
{
    log(lcSolve(), QStringLiteral("Error storing the solution: ") + error.toString());
    return error.code == kit::IvraErrors::kAuth ? std::optional<QString>(error.code) : std::nullopt;
}

void showFailure(QWidget *context, SolveModel model, const std::optional<QString> &code)
{
    // A typed question has no file to make smaller: its time-out is the server's silence.
    if (model == SolveModel::Typed && code == kit::IvraErrors::kTimeout) {
        kit::ivraToast(context, _x(QStringLiteral("no_reply")), true);
        return;
    }
    // An empty code has no message of its own, so it never falls back to an older lastCode.
    kit::ivraToast(context, kit::IvraErrors::message(context, code.value_or(QString())), true);
}

} // namespace

ui::ParameterList solutionParameters(const SolveJob &job, const QString &answer)
{
    using base::ParamType;
    base::OptionalParameterList parameters { { QStringLiteral("detailed"),
        base::serializeParam(Value(answer), ParamType::String) } };
    if (job.model == SolveModel::Typed) {
        parameters.append({ QStringLiteral("qManual"), base::serializeParam(Value(job.question), ParamType::String) });
    } else {
        parameters.append({ QStringLiteral("qImage"), base::serializeParam(job.photo, ParamType::FFUploadedFile) });
        parameters.append(
            { QStringLiteral("base64String"), base::serializeParam(Value(job.base64), ParamType::String) });
    }
    return base::withoutNulls(parameters);
}

QCoro::Task<bool> runSolve(QPointer<QWidget> owner, SolveServices services, SolveJob job, SolveHooks hooks)
{
    const backend::AppHandle app(&services.firebase);
    const QPointer<ui::Router> router = shell::routerFor(owner);
    if (!router || !owner)
        co_return false;
    // The thorough model's sheet is its own wait page. Every way out closes the wait page: a
    // failure leaves the owner in front, a solution has replaced it or was pushed over it.
    QPointer<ui::Route> wait = job.model == SolveModel::ReviDodiv ? ui::Route::of(owner) : nullptr;
    const auto closeWait = qScopeGuard([&wait] { closeWaitPage(wait); });
    if (!services.session.loggedIn()) {
        showFailure(router, job.model, kit::IvraErrors::kAuth);
        co_return false;
    }

    // The wait page shows at once, even while a slow service takes the start document.
    if (job.model != SolveModel::ReviDodiv)
        wait = openWaitPage(router, job.model);
    const Result<SolveStart> start = co_await recordSolveStart(app, &services.session, &services.clock);
    if (!start) {
        if (router)
            showFailure(router, job.model, storeErrorCode(start.error()));
        co_return false;
    }
    if (owner && hooks.started)
        hooks.started(*start);

    QCoro::Task<SolveReply> call = request(services.firebase, job);
    SolveReply reply = co_await std::move(call);

    if (job.model != SolveModel::Typed)
        services.state.setPhotoBase64(QString());
    if (owner && hooks.replied)
        hooks.replied(reply);

    if (reply.ok()) {
        QCoro::Task<Result<void>> store
            = recordSolveAnswer(app, &services.session, &services.clock, *start, *reply.answer);
        const Result<void> stored = co_await std::move(store);
        if (!stored)
            reply = SolveReply::failed(storeErrorCode(stored.error()));
    }
    if (!reply.ok()) {
        if (router)
            showFailure(router, job.model, reply.errorCode);
        co_return false;
    }
    if (!owner || !router)
        co_return true;
    const ui::ParameterList parameters = solutionParameters(job, *reply.answer);
    if (job.model == SolveModel::Typed) {
        // Pushed over the wait page, which then goes, so going back leads to the scanner.
        router->pushNamed(kSolutionRoute, parameters);
    } else {
        router->goNamed(kSolutionRoute, parameters);
    }
    co_return true;
}

} // namespace ivra::solve
