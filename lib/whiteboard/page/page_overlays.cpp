/*
 * Builds and paints the whiteboard's two pop-up surfaces, a toast on a gradient and a modal alert
 * with text actions. wbShowAlert gives the ui layer a builder that makes an AlertBox from its own
 * copy of the alert, then waits; tapping an action closes the box's route with that action's
 * result, which the coroutine returns. The toast has only its text as a child widget and paints
 * the box, circle and icon itself, so the sizes in its constructor and in its paintEvent have to
 * agree.
 */
#include "page_overlays.h"

#include "page_style.h"
#include "page_widgets.h"

#include <ui_kit/sheets/sheet_style.h>

#include <ui/navigation/focus_on_open.h>
#include <ui/overlay/dialogs.h>
#include <ui/text/icon_painter.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace ivra::whiteboard {

namespace {

constexpr int kDialogMaxWidth = 340;
const kit::IvraPressStyle kActionPress { .pressMs = 120, .ringRadius = 12 };

// A text action of the dialog.
class ActionButton final : public kit::IvraPressable {
public:
    ActionButton(QWidget *parent, const WbAlertAction &action)
        : kit::IvraPressable(parent, kActionPress, action.label, nullptr)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(14, 8, 14, 8);
        auto *label = wbLabel(action.label, wbUi(15, action.color, action.weight), this);
        // Mouse events over the text must reach the button, which handles the press; otherwise the
        // label would be the widget under the pointer.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(label);
    }
};

class AlertBox final : public QWidget {
public:
    explicit AlertBox(const WbAlert &alert)
    {
        setMaximumWidth(kDialogMaxWidth);
        setMinimumWidth(260);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 24, 24, 16);
        column->setSpacing(12);
        // Leading rather than left: Qt mirrors it in a right-to-left layout, so uncentred text
        // then starts at the right.
        const Qt::Alignment align = alert.centred ? Qt::AlignHCenter : Qt::AlignLeading;
        if (alert.icon)
            column->addWidget(sheetsIcon(*alert.icon, alert.iconColor), 0, Qt::AlignHCenter);
        auto *title = wbLabel(alert.title, wbUi(alert.titleSize, wbcolor::kDarkText, 700), this, true);
        title->setAlignment(align);
        column->addWidget(title);
        if (!alert.body.isEmpty()) {
            WbTextStyle style = wbUi(alert.bodySize, alert.bodyColor);
            auto *body = wbLabel(alert.body, style, this, true);
            body->setAlignment(align);
            column->addWidget(body);
        }
        auto *actions = new QHBoxLayout;
        actions->setSpacing(4);
        // One stretch in front pushes uncentred actions to the trailing edge; centred ones get a
        // stretch on both sides after the loop.
        if (!alert.centred)
            actions->addStretch(1);
        for (const WbAlertAction &action : alert.actions) {
            auto *button = new ActionButton(this, action);
            // The result is captured by value because the tap comes after the constructor has
            // returned, when the alert that action refers to may be gone.
            button->setOnTap([this, result = action.result] { kit::sheets::closeOwnRoute(this, result); });
            actions->addWidget(button, 0, alert.centred ? Qt::AlignHCenter : Qt::Alignment());
            // A notice's one action is what Enter means; with a choice, nothing is chosen for the student.
            if (alert.actions.size() == 1)
                ui::focusOnOpen(button);
        }
        if (alert.centred) {
            actions->insertStretch(0, 1);
            actions->addStretch(1);
        }
        column->addLayout(actions);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(rect()), 24, 24);
    }

private:
    QLabel *sheetsIcon(uint icon, const QColor &color) { return kit::sheets::iconLabel(icon, 30, color, this); }
};

} // namespace

WbToast::WbToast(const QString &text, uint icon, bool error, const WbPalette &pal)
    : m_icon(icon)
    , m_error(error)
    , m_pal(pal)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 14, 12);
    row->setSpacing(12);
    // Keeps the text clear of the 34 px circle that paintEvent draws after the 12 px margin;
    // change one and the other must follow.
    row->addSpacing(34);
    WbTextStyle style = wbUi(14.5, Qt::white, 600);
    auto *label = wbLabel(text, style, this, true);
    // At least as tall as the circle, so a one-line toast still has 12 + 34 + 12 = 58 px of
    // height.
    label->setMinimumHeight(34);
    row->addWidget(label, 1);
    setAccessibleName(text);
}

void WbToast::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, since the 1 px outline is centred on the path and would
    // otherwise be cut off at the widget's edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QLinearGradient fill = m_pal.noticeGradient(box, layoutDirection());
    if (m_error) {
        fill = QLinearGradient(rtl ? box.topRight() : box.topLeft(), rtl ? box.bottomLeft() : box.bottomRight());
        fill.setColorAt(0, wbcolor::kErrorTop);
        fill.setColorAt(1, wbcolor::kErrorBottom);
    }
    p.setPen(QPen(withAlpha(Qt::white, 0.14), 1));
    p.setBrush(fill);
    p.drawRoundedRect(box, 18, 18);
    // The circle sits at the leading edge: in a toast 300 px wide its left side is at 12, or at
    // 300 - 12 - 34 = 254 in a right-to-left layout.
    const QRectF circle(rtl ? width() - 12 - 34 : 12, (height() - 34) / 2.0, 34, 34);
    p.setPen(Qt::NoPen);
    p.setBrush(withAlpha(Qt::white, 0.18));
    p.drawEllipse(circle);
    // Leaves the icon a square of 34 - 7.5 - 7.5 = 19 px in the middle of the circle.
    ui::drawIcon(p, circle.adjusted(7.5, 7.5, -7.5, -7.5), m_icon, Qt::white);
}

QCoro::Task<Value> wbShowAlert(QWidget *context, WbAlert alert)
{
    // The builder keeps its own copy: GCC 12 mishandles a coroutine parameter moved into a capture.
    const ui::WidgetBuilder builder = [alert] { return new AlertBox(alert); };
    co_return co_await ui::showDialog(context, builder);
}

} // namespace ivra::whiteboard
