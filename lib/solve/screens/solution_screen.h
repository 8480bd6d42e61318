#pragma once

#include <backend/app_handle.h>
#include <base/solution_parts.h>
#include <solve/translation/solution_translation.h>
#include <ui/text/icons.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::base {
class FFAppState;
}

namespace ivra::ui {
class Device;
}

namespace ivra::solve {

class SolveScreenFrame;
class SolveTranslator;

// A solved problem: its question, final answer, a preview of the steps, the similar-problem
// offer, translate, share, copy and ask the tutor. The host page supplies the navigation.
class IvraSolutionScreen final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString answer; // the raw answer text in the labelled format
        std::function<void(IvraSolutionTranslation)> onSteps; // with the translation shown
        std::function<void()> onHome; // also the leading button's action
        std::function<void()> onAsk; // the host opens the route "chat"; the topic is pending
        std::function<void()> onSimilar; // none: no similar-problem card
        uint leadingIcon = icons::round::kArrowBack;
    };

    // state keeps the language a translation was last made in; app's functions translate.
    // The device feels, copies and shares.
    IvraSolutionScreen(
        QWidget *parent, base::FFAppState &state, backend::AppHandle app, ui::Device &device, Options options);

    [[nodiscard]] const base::IvraSolutionParts &parts() const;
    [[nodiscard]] IvraSolutionTranslation translation() const;
    [[nodiscard]] bool isBusy() const;
    [[nodiscard]] SolveScreenFrame *frame() const { return m_frame; }
    // The steps the preview counts: the detailed answer's steps without the heading lines.
    [[nodiscard]] QStringList previewSteps() const;
    // What share hands to the share sheet.
    [[nodiscard]] QString shareText() const;

    // The screen's actions, as its buttons run them.
    QCoro::Task<> translate();
    void showOriginal();
    void copyAnswer();
    void share();
    void ask();

private:
    void buildEmpty();
    void rebuild();

    Options m_options;
    ui::Device &m_device;
    SolveScreenFrame *m_frame = nullptr;
    SolveTranslator *m_translator = nullptr;
};

} // namespace ivra::solve
