/*
 * Covers a window with a shaded child widget and walks through a list of targets. showFrom() finds
 * the next visible target, builds its description and moves the focus, while taps, Escape and the
 * skip button lead to next() or close(). The outcome sits in a shared completer, so a coroutine
 * waiting for it does not depend on the widget's lifetime. close() settles it once; until the
 * deferred deletion runs, further next() and close() calls do nothing.
 */
#include "coach_mark.h"

#include <ui/layout/tab_stops.h>

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace ivra::ui {

namespace {

constexpr int kSkipInset = 20;

QCoro::Task<bool> outcome(std::shared_ptr<ValueCompleter> completer)
{
    const Value value = co_await ValueCompleter::wait(std::move(completer));
    co_return value.toBool();
}

} // namespace

CoachMark::CoachMark(QWidget *window, CoachMarkOptions options, QList<CoachMarkTarget> targets)
    : QWidget(window)
    , m_options(std::move(options))
    , m_targets(std::move(targets))
{
    setGeometry(window->rect());
    window->installEventFilter(this);
    if (!m_options.skipLabel.isEmpty()) {
        m_skip = new QPushButton(m_options.skipLabel, this);
        connect(m_skip, &QPushButton::clicked, this, &CoachMark::skip);
    }
}

CoachMark::~CoachMark()
{
    // Reached without close() when the window is destroyed first: waiters then get false. After
    // close() the earlier value stands.
    m_completer->complete(Value(false));
}

CoachMark *CoachMark::start(QWidget *context, CoachMarkOptions options, QList<CoachMarkTarget> targets)
{
    QWidget *window = context ? context->window() : nullptr;
    if (!window)
        return nullptr;
    auto *mark = new CoachMark(window, std::move(options), std::move(targets));
    // Read before showFrom() moves the focus into the overlay; context stands in when the window
    // has no focus widget.
    QWidget *focus = window->focusWidget();
    mark->m_returnFocus = focus ? focus : context;
    // Shown first, so the first description can take the focus.
    mark->QWidget::show();
    mark->raise();
    if (!mark->showFrom(0)) {
        delete mark;
        return nullptr;
    }
    return mark;
}

QCoro::Task<bool> CoachMark::result() const
{
    return outcome(m_completer);
}

void CoachMark::next()
{
    if (m_completer->isCompleted())
        return;
    // With targets 0, 1 and 2 and target 1 hidden, the first call shows 2; the second searches
    // from 3, finds nothing and closes with true, although 1 was passed over.
    if (!showFrom(m_index + 1))
        close(true);
}

void CoachMark::finish()
{
    // With no widget to return to, close() clears the focus instead.
    m_returnFocus = nullptr;
    close(false);
}

void CoachMark::close(bool completed)
{
    if (m_completer->isCompleted())
        return;
    m_completer->complete(Value(completed));
    QWidget *focus = window()->focusWidget();
    // Focus that already lies outside the overlay is left alone. This runs before hide(), as Qt
    // passes the focus on by itself when a focused widget is hidden.
    if (focus && (focus == this || isAncestorOf(focus))) {
        if (m_returnFocus)
            m_returnFocus->setFocus(Qt::OtherFocusReason);
        else
            focus->clearFocus();
    }
    hide();
    // Deferred because the call may come from a signal of the skip button or of a control in the
    // description, both children of this widget.
    deleteLater();
}

QWidget *CoachMark::targetWidget(int index) const
{
    auto *target = parentWidget()->findChild<QWidget *>(m_targets[index].key);
    return target && target->isVisible() ? target : nullptr;
}

bool CoachMark::showFrom(int index)
{
    for (int i = index; i < m_targets.size(); ++i) {
        QWidget *target = targetWidget(i);
        if (!target)
            continue;
        m_index = i;
        m_target = target;
        // The old description may be the sender of next(): let it finish first.
        if (m_content) {
            m_content->hide();
            m_content->deleteLater();
        }
        const auto &build = m_targets[i].content;
        // m_index is already set, so the builder sees the new step in currentIndex(). A missing
        // builder or a null result leaves the step with only its hole.
        m_content = build ? build(this) : nullptr;
        if (m_content) {
            // setParent() hides the widget, so the show() after it is needed even if the builder
            // had shown it.
            m_content->setParent(this);
            m_content->show();
        }
        place();
        update();
        // The old description is hidden by now, so its controls are filtered out although they
        // still exist.
        const QList<QWidget *> controls = focusables();
        if (controls.isEmpty())
            setFocus(Qt::OtherFocusReason); // Escape still reaches it
        else
            controls.first()->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

QList<QWidget *> CoachMark::focusables() const
{
    QList<QWidget *> found = tabStopsWithin(this);
    found.removeIf([](const QWidget *w) { return !w->isEnabled() || !w->isVisible(); });
    return found;
}

QPainterPath CoachMark::hole() const
{
    QPainterPath path;
    // A target destroyed during its step yields an empty path: the whole window is dimmed and no
    // tap counts as a target tap.
    if (!m_target)
        return path;
    // Goes through global coordinates because the target may sit at any depth in the window.
    const QRect target(mapFromGlobal(m_target->mapToGlobal(QPoint(0, 0))), m_target->size());
    const int padding = m_options.focusPadding;
    const CoachMarkTarget &step = m_targets[m_index];
    if (step.shape == CoachMarkTarget::Shape::Circle) {
        // The longer side sets the radius: a 40 by 100 target with padding 10 gets 100 / 2 + 10 =
        // 60.
        const double radius = qMax(target.width(), target.height()) / 2.0 + padding;
        path.addEllipse(QRectF(target).center(), radius, radius);
    } else {
        path.addRoundedRect(QRectF(target.adjusted(-padding, -padding, padding, padding)), step.radius, step.radius);
    }
    return path;
}

void CoachMark::place()
{
    if (m_skip) {
        m_skip->adjustSize();
        m_skip->move(width() - m_skip->width() - kSkipInset, height() - m_skip->height() - kSkipInset);
        m_skip->raise();
    }
    if (!m_content || m_index < 0)
        return;
    const CoachMarkTarget &step = m_targets[m_index];
    const QRectF around = hole().boundingRect();
    const QMargins padding = step.contentPadding;
    const int w = qMax(0, width() - padding.left() - padding.right());
    const int h = m_content->hasHeightForWidth() ? m_content->heightForWidth(w) : m_content->sizeHint().height();
    // For a hole from y 100 to 160, margins of 20 and a height of 50, Below gives 160 + 20 = 180
    // and Above gives 100 - 20 - 50 = 30.
    const int y = step.align == CoachMarkTarget::ContentAlign::Below ? int(around.bottom()) + padding.top()
                                                                     : int(around.top()) - padding.bottom() - h;
    m_content->setGeometry(padding.left(), y, w, h);
}

bool CoachMark::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        place();
    }
    return QWidget::eventFilter(watched, event);
}

bool CoachMark::focusNextPrevChild(bool next)
{
    // Hidden on its way out, it lets the focus go on as any widget does.
    if (!isVisible())
        return QWidget::focusNextPrevChild(next);
    // Tab goes round the description's controls: what lies under the shade is out of reach.
    const QList<QWidget *> controls = focusables();
    // Returning true consumes Tab, so the focus stays on the overlay itself.
    if (controls.isEmpty())
        return true;
    const qsizetype count = controls.size();
    const qsizetype at = controls.indexOf(window()->focusWidget());
    // Adding count - 1 steps back without a negative remainder: of three controls, Shift+Tab on
    // index 0 gives (0 + 2) % 3 = 2. Focus outside the list enters at the first control, or at the
    // last going backwards.
    const qsizetype to = at < 0 ? (next ? 0 : count - 1) : (at + (next ? 1 : count - 1)) % count;
    controls[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void CoachMark::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        skip();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CoachMark::paintEvent(QPaintEvent *)
{
    QColor shade = m_options.shadowColor;
    shade.setAlphaF(float(m_options.opacity));
    QPainterPath dimmed;
    // The hole lies within two subpaths, so the odd-even rule leaves it unpainted.
    dimmed.setFillRule(Qt::OddEvenFill);
    dimmed.addRect(QRectF(rect()));
    dimmed.addPath(hole());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(dimmed, shade);
}

void CoachMark::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    const QPoint pos = event->position().toPoint();
    // A release the description does not handle reaches this widget; it must not count as a tap on
    // the shade.
    if (m_index < 0 || (m_content && m_content->geometry().contains(pos)))
        return;
    const CoachMarkTarget &step = m_targets[m_index];
    if (hole().contains(pos)) {
        if (!step.enableTargetTap)
            return;
        // The callback may delete this widget. The guard detects that, and the copied function
        // stays valid while it runs even if m_targets is gone. If it only called skip(), next()
        // returns at its completion check.
        const QPointer self(this);
        if (const std::function<void()> tap = step.onTargetTap)
            tap();
        if (self)
            next();
        return;
    }
    if (step.enableOverlayTap)
        next();
}

QCoro::Task<bool> showCoachMark(QWidget *context, CoachMarkOptions options, QList<CoachMarkTarget> targets)
{
    CoachMark *mark = CoachMark::start(context, std::move(options), std::move(targets));
    if (!mark) {
        // The lambda captures nothing, so its coroutine needs nothing from the temporary closure.
        return []() -> QCoro::Task<bool> { co_return false; }();
    }
    return mark->result();
}

} // namespace ivra::ui
