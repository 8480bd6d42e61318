#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::kit {
class HeldShadows;
class IvraGlowButton;
} // namespace ivra::kit

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The language picker's dark panel: the eight language chips and, when offered, the button
// back to the untranslated answer. It closes its own sheet route with the choice.
class IvraTranslationSheet final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the chips' taps; nullptr: not felt.
    IvraTranslationSheet(QWidget *parent, bool offerOriginal, ui::Haptics *haptics);

    [[nodiscard]] const QList<QWidget *> &chips() const { return m_chips; }
    [[nodiscard]] kit::IvraGlowButton *originalButton() const { return m_original; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<QWidget *> m_chips;
    kit::IvraGlowButton *m_original = nullptr;
    kit::HeldShadows *m_shadows; // its button's glow, over its panel
};

// Asks for the language of a translation: the chosen language's name, the empty text for the
// untranslated answer, absent when the sheet was dismissed or context has gone.
[[nodiscard]] QCoro::Task<std::optional<QString>> ivraPickTranslation(
    QWidget *context, bool offerOriginal, ui::Haptics *haptics);

} // namespace ivra::solve
