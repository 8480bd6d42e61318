#include "run_translation.h"

#include <solve/api/pick_translation.h>
#include <solve/api/translate.h>

#include <base/app_state.h>
#include <solve/screens/solve_texts.h>
#include <ui_kit/kit/toast.h>
#include <ui_kit/math/math_text.h>

#include <QPointer>
#include <QScopeGuard>

namespace ivra::solve {

QCoro::Task<std::optional<IvraSolutionTranslation>> ivraRunTranslation(QWidget *context, base::FFAppState *state,
    backend::AppHandle app, ui::Haptics *haptics, base::IvraSolutionParts parts, std::function<void(bool)> busy,
    bool offerOriginal)
{
    QPointer<QWidget> guard(context);
    const std::optional<QString> language = co_await ivraPickTranslation(context, offerOriginal, haptics);
    if (!language)
        co_return std::nullopt;
    if (language->isEmpty())
        co_return IvraSolutionTranslation {};
    state->setTranslationLanguage(*language);

    busy(true);
    const auto idle = qScopeGuard([busy] { busy(false); });
    // Started together, so the three calls run at the same time.
    QCoro::Task<std::optional<QString>> question = ivraTranslate(app, kit::ivraMathPlain(parts.content()), *language);
    QCoro::Task<std::optional<QString>> finalAnswer
        = ivraTranslate(app, kit::ivraMathPlain(parts.finalAnswer()), *language);
    QCoro::Task<std::optional<QString>> detailed = ivraTranslate(app, kit::ivraMathPlain(parts.detailed()), *language);
    const std::optional<QString> translatedQuestion = co_await std::move(question);
    const std::optional<QString> translatedFinal = co_await std::move(finalAnswer);
    const std::optional<QString> translatedDetailed = co_await std::move(detailed);

    if (!translatedQuestion || !translatedFinal || !translatedDetailed) {
        if (guard)
            kit::ivraToast(guard, _x(QStringLiteral("translate_err")), true);
        co_return std::nullopt;
    }
    co_return IvraSolutionTranslation { *language, *translatedQuestion, *translatedFinal, *translatedDetailed };
}

} // namespace ivra::solve
