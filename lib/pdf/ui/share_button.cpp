/*
 * Paints a square icon button that runs a share action and shows a spinner until it ends. Mouse
 * and keyboard both lead to press, which marks the button busy and starts run; run awaits the
 * action, logs a failure and clears the busy state if the button still exists.
 */
#include <pdf/api/share_button.h>

#include <ui_kit/kit/spinner.h>

#include <ui/device/haptics.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <pdf/pdf_log.h>

namespace ivra::pdf {

namespace {

constexpr double kIconSize = 24;
constexpr double kSpinnerSize = 20;
constexpr double kSpinnerStroke = 2;
constexpr int kButtonSize = 48;

} // namespace

IvraPdfShareButton::IvraPdfShareButton(QWidget *parent, PdfShareAction onShare, QColor color, ui::Haptics &haptics)
    : QWidget(parent)
    , m_onShare(std::move(onShare))
    , m_color(std::move(color))
    , m_haptics(haptics)
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setToolTip(QStringLiteral("PDF"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setAttribute(Qt::WA_TranslucentBackground);
    setFixedSize(sizeHint());
}

QSize IvraPdfShareButton::sizeHint() const
{
    return { kButtonSize, kButtonSize };
}

// The busy flag is set before the action starts, so a second press during a share does nothing.
void IvraPdfShareButton::press()
{
    if (m_busy)
        return;
    m_haptics.lightImpact();
    setBusy(true);
    // The task is not awaited: it starts at once and finishes by itself. It holds its own copy of
    // the action, which therefore outlives a button deleted meanwhile.
    run(QPointer(this), m_onShare);
}

QCoro::Task<> IvraPdfShareButton::run(QPointer<IvraPdfShareButton> self, PdfShareAction action)
{
    // The button is handed over as it is now; the action guards it across its own waits.
    const Result<void> shared = co_await action(self.data());
    if (!shared)
        log(lcPdf(), QStringLiteral("PDF share failed: ") + shared.error().toString());
    if (self)
        self->setBusy(false);
}

void IvraPdfShareButton::setBusy(bool busy)
{
    m_busy = busy;
    setEnabled(!busy);
    m_spinner->setRunning(busy);
    update();
}

void IvraPdfShareButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // In the 48 px square the centre is 24, so the icon spans 12 to 36 and the spinner 14 to 34.
    const QPointF centre = QRectF(rect()).center();
    if (m_busy) {
        const QRectF box(centre - QPointF(kSpinnerSize / 2, kSpinnerSize / 2), QSizeF(kSpinnerSize, kSpinnerSize));
        kit::paintSpinner(painter, box, m_color, kSpinnerStroke, m_spinner->phase());
        return;
    }
    ui::drawIcon(painter, QRectF(centre - QPointF(kIconSize / 2, kIconSize / 2), QSizeF(kIconSize, kIconSize)),
        icons::round::kIosShare, m_color);
}

void IvraPdfShareButton::mouseReleaseEvent(QMouseEvent *event)
{
    // Releasing outside the square cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        press();
    QWidget::mouseReleaseEvent(event);
}

void IvraPdfShareButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        press();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace ivra::pdf
