#pragma once

#include <ui/navigation/value_completer.h>

#include <QColor>
#include <QList>
#include <QMargins>
#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>

class QPushButton;

namespace ivra::ui {

class CoachMark;

// One step of a coach mark: the widget to highlight and what to say about it.
struct CoachMarkTarget {
    enum class Shape { Circle, RoundedRect };
    enum class ContentAlign { Below, Above };

    // Object name of the widget to highlight, searched in the whole window.
    QString key;
    Shape shape = Shape::Circle;
    int radius = 8; // corners of a RoundedRect hole
    ContentAlign align = ContentAlign::Below;
    // Space around the description widget, from the hole and the window's sides.
    QMargins contentPadding = QMargins(20, 20, 20, 20);
    // Builds the description; it may call mark->next() or mark->skip().
    std::function<QWidget *(CoachMark *mark)> content;
    bool enableOverlayTap = true; // a tap on the dimmed area goes on
    bool enableTargetTap = true; // a tap in the hole goes on, after onTargetTap
    std::function<void()> onTargetTap;
};

struct CoachMarkOptions {
    QColor shadowColor = Qt::black;
    double opacity = 0.8;
    // Space between the target and the edge of the hole.
    int focusPadding = 10;
    // Text of a skip button in the bottom corner; none when empty.
    QString skipLabel;
};

// Dims the whole window except a hole around one target at a time, with a description beside
// it. Targets that are missing or hidden are passed over. It holds the keyboard while it shows:
// the description's first control takes the focus, Tab stays within it, Escape skips, and the
// focus goes back to where it was when it ends.
class CoachMark final : public QWidget {
    Q_OBJECT
public:
    // Covers context's window and shows the first target that can be found; returns nullptr
    // (and shows nothing) when no target can.
    static CoachMark *start(QWidget *context, CoachMarkOptions options, QList<CoachMarkTarget> targets);
    ~CoachMark() override;

    // True when it went through every target, false when skipped or finished early.
    [[nodiscard]] QCoro::Task<bool> result() const;
    [[nodiscard]] int currentIndex() const { return m_index; }
    [[nodiscard]] const CoachMarkOptions &options() const { return m_options; }

    // Goes on to the next target that can be found, or finishes after the last.
    void next();
    void skip() { close(false); }
    // Ends at once (its page is going away), leaving the focus nowhere.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    CoachMark(QWidget *window, CoachMarkOptions options, QList<CoachMarkTarget> targets);

    bool showFrom(int index);
    void place();
    // The controls Tab goes through, in the window's focus order.
    [[nodiscard]] QList<QWidget *> focusables() const;
    void close(bool completed);
    [[nodiscard]] QWidget *targetWidget(int index) const;
    [[nodiscard]] QPainterPath hole() const;

    CoachMarkOptions m_options;
    QList<CoachMarkTarget> m_targets;
    int m_index = -1;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_returnFocus;
    QPushButton *m_skip = nullptr;
    std::shared_ptr<ValueCompleter> m_completer = ValueCompleter::create();
};

// Shows a coach mark over context's window; completes with CoachMark::result(), or false when
// there was nothing to show.
[[nodiscard]] QCoro::Task<bool> showCoachMark(
    QWidget *context, CoachMarkOptions options, QList<CoachMarkTarget> targets);

} // namespace ivra::ui
