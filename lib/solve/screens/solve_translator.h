#pragma once

#include <backend/app_handle.h>
#include <base/solution_parts.h>
#include <solve/translation/solution_translation.h>

#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>

class QWidget;

namespace ivra::base {
class FFAppState;
}

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

class TranslateButton;

// The translation a solving screen shows: the parts in the language chosen (or the originals),
// the busy flag while the calls run and the header button that starts them.
class SolveTranslator final : public QObject {
    Q_OBJECT
public:
    // onChanged runs when another translation (or the originals) is to be shown; state keeps the
    // language picked; app's functions translate.
    SolveTranslator(QWidget *screen, base::FFAppState &state, backend::AppHandle app, ui::Haptics &haptics,
        base::IvraSolutionParts parts, IvraSolutionTranslation initial, std::function<void()> onChanged);

    // The header's translate button (one per screen).
    [[nodiscard]] TranslateButton *makeButton();
    // The "Translated to …" pill while a translation is shown, else nullptr.
    [[nodiscard]] QWidget *makePill();

    [[nodiscard]] const base::IvraSolutionParts &parts() const { return m_parts; }
    [[nodiscard]] const IvraSolutionTranslation &translation() const { return m_translation; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString question() const;
    [[nodiscard]] QString finalAnswer() const;
    [[nodiscard]] QString detailed() const;

    QCoro::Task<> translate();
    void showOriginal();

private:
    void setBusy(bool busy);

    QWidget *m_screen;
    base::FFAppState &m_state;
    backend::AppHandle m_app;
    ui::Haptics &m_haptics;
    base::IvraSolutionParts m_parts;
    IvraSolutionTranslation m_translation;
    std::function<void()> m_onChanged;
    bool m_busy = false;
    QPointer<TranslateButton> m_button;
};

} // namespace ivra::solve
