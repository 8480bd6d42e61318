#pragma once

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <optional>

class QLabel;

namespace ivra::base {
class FFAppState;
}
namespace ivra::kit {
class IvraCountPicker;
}

namespace ivra::home {

class SheetRing;

// The daily-goal sheet behind the goals tile: today's count against the goal, a way to the goal
// dialog and a tip. It follows the app state.
class AvgtimeWidget final : public QWidget {
    Q_OBJECT
public:
    explicit AvgtimeWidget(base::FFAppState &state, QWidget *parent = nullptr);
    [[nodiscard]] SheetRing *ring() const { return m_ring; }
    QCoro::Task<> changeGoal();

private:
    void refresh();

    base::FFAppState &m_state;
    SheetRing *m_ring;
    QLabel *m_goal;
    QLabel *m_today;
};

// The daily-goal dialog's one piece of state: the goal being chosen.
class CustomDialogSoModel {
public:
    std::optional<int> chosenGoal;
};

// The daily-goal dialog: a count from 2 to 99 saved as the daily goal.
class CustomDialogSoWidget final : public QWidget {
    Q_OBJECT
public:
    explicit CustomDialogSoWidget(base::FFAppState &state, QWidget *parent = nullptr);
    [[nodiscard]] const CustomDialogSoModel &model() const { return m_model; }
    [[nodiscard]] kit::IvraCountPicker *picker() const { return m_picker; }
    void save();
    void cancel();

private:
    base::FFAppState &m_state;
    CustomDialogSoModel m_model;
    kit::IvraCountPicker *m_picker;
};

// The sheets and dialogs of the home tab, shown over context's page and following the goal in
// state; each completes when it closes.
QCoro::Task<> showGoalSheet(QWidget *context, base::FFAppState *state);
QCoro::Task<> showGoalDialog(QWidget *context, base::FFAppState *state);

} // namespace ivra::home
