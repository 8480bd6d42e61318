/*
 * Asks the student for a translation language, stores the pick in the app state and tells whether
 * it differs from the one kept there before.
 */
#include "translation_toggle.h"

#include <base/app_state.h>
#include <solve/api/translation.h>
#include <ui_kit/kit/toast.h>

namespace ivra::study {

QCoro::Task<std::optional<PickedLanguage>> pickPlayerLanguage(
    QWidget *player, base::FFAppState *state, ui::Haptics *haptics)
{
    const std::optional<QString> language = co_await solve::ivraPickTranslation(player, false, haptics);
    if (!language || language->isEmpty())
        co_return std::nullopt;
    // Compared before the store below, which would make the pick look unchanged.
    const bool changed = *language != state->translationLanguage();
    state->setTranslationLanguage(*language);
    co_return PickedLanguage { *language, changed };
}

void sayTranslationFailed(QWidget *player, const QString &text)
{
    kit::ivraToast(player, text, true);
}

} // namespace ivra::study
