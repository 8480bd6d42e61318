/*
 * Draws a rounded button in a dark or light scheme and leaves taps to its pressable base.
 * setLoading() is the switch between its two faces: it starts or stops the spinner's animation and
 * repaints, and paintEvent() then draws either the spinner or the label. The size hints measure
 * the label in the same font that paints it, so the two must change together.
 */
#include "provider_button.h"
#include "sign_in_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/spinner.h>

#include <ui/text/elide.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ivra::sign_in {

namespace {

constexpr double kLabelSize = 17;
constexpr int kLabelWeight = 700;
constexpr double kSpinnerSize = 22;
constexpr double kSpinnerStroke = 2.6;
constexpr double kPressedAlpha = 0.85;
constexpr kit::IvraPressStyle kPress = { .ringRadius = IvraProviderButton::kRadius };

} // namespace

// The base reads the label before options is moved from. The tap handler then moves on to the
// base, so m_options.onTap must not be called later; the label stays for measuring and painting.
IvraProviderButton::IvraProviderButton(QWidget *parent, Options options)
    : IvraPressable(parent, kPress, options.label, nullptr)
    , m_options(std::move(options))
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setFixedHeight(kHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setOnTap(std::move(m_options.onTap));
}

QSize IvraProviderButton::sizeHint() const
{
    return minimumSizeHint();
}

QSize IvraProviderButton::minimumSizeHint() const
{
    const QFontMetricsF metrics(i18n::ivraFont(kLabelSize, kLabelWeight).font);
    // Rounded up so that a fraction of a pixel can't cost the label its last letter: 120.3 + 2 *
    // 16 = 152.3 becomes 153.
    return { int(std::ceil(metrics.horizontalAdvance(m_options.label) + 2 * kPaddingX)), kHeight };
}

void IvraProviderButton::setLoading(bool loading)
{
    // A repeated value leaves a running spinner alone.
    if (loading == m_loading)
        return;
    m_loading = loading;
    m_spinner->setRunning(loading);
    update();
}

void IvraProviderButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = m_options.dark ? kProviderDarkFill : QColor(Qt::white);
    const QColor ink = m_options.dark ? QColor(Qt::white) : kit::kNavy;
    // Set on the painter before anything is drawn, so fill, outline, label and spinner dim
    // together. Any press above 0 gives the full step to 0.85.
    p.setOpacity(press() > 0 ? kPressedAlpha : 1.0);
    p.setPen(m_options.dark ? QPen(kit::withAlpha(Qt::white, 0.18), 1) : Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kRadius, kRadius);
    if (m_loading) {
        const QRectF box((width() - kSpinnerSize) / 2, (height() - kSpinnerSize) / 2, kSpinnerSize, kSpinnerSize);
        kit::paintSpinner(p, box, ink, kSpinnerStroke, m_spinner->phase());
        return;
    }
    const QFont font = i18n::ivraFont(kLabelSize, kLabelWeight).font;
    const QRectF label = QRectF(rect()).adjusted(kPaddingX, 0, -kPaddingX, 0);
    p.setFont(font);
    p.setPen(ink);
    // The label is cut only when the layout makes the button narrower than its minimum hint.
    p.drawText(label, Qt::AlignCenter, ui::elidedText(this, QFontMetricsF(font), m_options.label, label.width()));
}

} // namespace ivra::sign_in
