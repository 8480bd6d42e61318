#pragma once

#include <backend/app_handle.h>
#include <base/solution_parts.h>
#include <solve/translation/solution_translation.h>
#include <ui/text/icons.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace ivra::base {
class FFAppState;
}

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

struct NumberedStep;
class SolveScreenFrame;
class SolveTranslator;

// Every step of a solution, numbered, with unnumbered headings, then the final answer and an
// offer to ask the tutor.
class IvraStepsScreen final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString answer; // the raw answer text
        std::function<void()> onBack; // also the leading button's action
        std::function<void()> onAsk; // the host opens the route "chat"; the topic is pending
        IvraSolutionTranslation translation; // shown from the start when active
        // With a detailed text the answer is not parsed: the question (or nothing) and that text.
        std::optional<QString> question;
        std::optional<QString> detailed;
        uint leadingIcon = icons::round::kArrowBack;
    };

    // state keeps the language a translation was last made in; app's functions translate.
    // haptics feels the taps.
    IvraStepsScreen(
        QWidget *parent, base::FFAppState &state, backend::AppHandle app, ui::Haptics &haptics, Options options);

    [[nodiscard]] const base::IvraSolutionParts &parts() const;
    [[nodiscard]] IvraSolutionTranslation translation() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] SolveScreenFrame *frame() const { return m_frame; }
    // The steps as drawn: numbered ones and headings (number 0).
    [[nodiscard]] QList<NumberedStep> steps() const;

    QCoro::Task<> translate();
    void showOriginal();
    void ask();

private:
    void rebuild();

    Options m_options;
    ui::Haptics &m_haptics;
    SolveScreenFrame *m_frame = nullptr;
    SolveTranslator *m_translator = nullptr;
};

} // namespace ivra::solve
