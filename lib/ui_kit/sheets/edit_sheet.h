#pragma once

#include <core/change_notifier.h>
#include <core/error.h>

#include <ui/device/haptics.h>

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::ui {
class AnimatedValue;
class CrossFadeSwitcher;
} // namespace ivra::ui

namespace ivra::kit {

class IvraField;
class IvraGhostButton;
class IvraGlowButton;
class IvraSheetFrame;

// The options sheet of a library item: a menu to rename or delete it, a rename form and a
// delete confirmation. Callers put it in a modal bottom sheet; it closes its own route once
// an action succeeds and shows a toast when one fails. An action still unanswered after
// kPatienceMs (a store write waiting for an unreachable service: it is made here already and
// lands later) closes the sheet too; should it fail after all, the toast shows on the window.
class IvraEditSheet final : public QWidget {
    Q_OBJECT
public:
    enum class Mode { Menu = 0, Rename = 1, ConfirmDelete = 2 };
    static constexpr int kPatienceMs = 800;

    using TextController = ValueNotifier<QString>;

    struct Options {
        QString name;
        // The rename field's text, owned by the caller's page model so it outlives the sheet.
        TextController *controller = nullptr;
        std::function<QCoro::Task<Result<void>>(QString)> onRename;
        std::function<QCoro::Task<Result<void>>()> onDelete;
        uint icon = 0;
        QColor accent;
        ui::GivenHaptics haptics; // feels the taps on its tiles and buttons; nullptr: not felt
    };

    IvraEditSheet(QWidget *parent, Options options);

    [[nodiscard]] Mode mode() const { return m_mode; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    // The taps that move between the modes.
    void openRename();
    void openConfirm();
    void backToMenu();

    // Renames to the trimmed field text; nothing when it is empty or an action runs.
    QCoro::Task<> save();
    QCoro::Task<> remove();

    // The current mode's controls (null where the mode has none).
    [[nodiscard]] IvraField *field() const;
    [[nodiscard]] IvraGlowButton *primaryButton() const;
    [[nodiscard]] IvraGhostButton *cancelButton() const;
    [[nodiscard]] QString title() const;

private:
    [[nodiscard]] QString trimmedName() const;
    void setMode(Mode mode);
    [[nodiscard]] QWidget *buildMenu();
    [[nodiscard]] QWidget *buildRename();
    [[nodiscard]] QWidget *buildConfirm();
    [[nodiscard]] QWidget *buttonRow(QWidget *content, IvraGhostButton *cancel, IvraGlowButton *primary);
    void setBusy(bool busy);
    void refreshButtons();
    QCoro::Task<> run(std::function<QCoro::Task<Result<void>>()> action);

    Options m_options;
    Mode m_mode = Mode::Menu;
    bool m_busy = false;
    IvraSheetFrame *m_frame = nullptr;
    ui::CrossFadeSwitcher *m_switcher;
    ui::AnimatedValue *m_height;
    QPointer<IvraField> m_field;
    QPointer<IvraGlowButton> m_primary;
    QPointer<IvraGhostButton> m_cancel;
};

} // namespace ivra::kit
