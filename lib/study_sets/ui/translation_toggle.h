#pragma once

#include <study_sets/translations.h>

#include <ui/device/haptics.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ivra::base {
class FFAppState;
}

namespace ivra::study {

// The language the student picks for a player's translation, kept in state; absent when they
// cancel. Changed: it is not the language translated into before, so what was translated no
// longer holds.
struct PickedLanguage {
    QString language;
    bool changed = false;
};
[[nodiscard]] QCoro::Task<std::optional<PickedLanguage>> pickPlayerLanguage(
    QWidget *player, base::FFAppState *state, ui::Haptics *haptics);
void sayTranslationFailed(QWidget *player, const QString &text);

// The players' translate button: switches the translation off when it is on; otherwise asks for
// a language (kept in state), translates the item on screen unless that is done already, and shows it. Each
// step that changes what the button or the item shows calls changed. The player may close at
// any wait; translations belongs to it, so it is used after a wait only while the player lives.
// The tap is felt with haptics (nullptr: not felt).
template <typename T>
QCoro::Task<> toggleTranslation(QWidget *player, base::FFAppState *state, ui::Haptics *haptics,
    Translations<T> *translations, int index, std::function<QCoro::Task<std::optional<T>>(QString language)> translate,
    std::function<void()> changed, QString failText)
{
    if (translations->busy())
        co_return;
    ui::feel(haptics, ui::HapticKind::LightImpact);
    if (translations->shown()) {
        translations->setShown(false);
        changed();
        co_return;
    }
    QPointer<QWidget> alive(player);
    const std::optional<PickedLanguage> picked = co_await pickPlayerLanguage(player, state, haptics);
    if (!alive || !picked)
        co_return;
    if (picked->changed)
        translations->clear();
    if (!translations->of(index)) {
        translations->setBusy(true);
        changed();
        // Named: GCC 12 destroys the temporaries of a co_await expression twice.
        QCoro::Task<std::optional<T>> running = translate(picked->language);
        const std::optional<T> made = co_await std::move(running);
        if (!alive)
            co_return;
        translations->setBusy(false);
        if (!made) {
            sayTranslationFailed(player, failText);
            changed();
            co_return;
        }
        translations->store(index, *made);
    }
    translations->setShown(true);
    changed();
}

} // namespace ivra::study
