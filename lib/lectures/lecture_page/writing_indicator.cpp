/*
 * Draws a spinner with a line of text below it, centred as one block. Showing the widget starts
 * both animations and hiding it stops them. Each change of the pulse's value asks for a repaint,
 * and paintEvent() reads the spinner's phase and the pulse's value at that moment.
 */
#include "writing_indicator.h"

#include "lecture_page_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/spinner.h>

#include <ui/animation/animation_controller.h>

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ivra::lectures {

namespace {

constexpr int kTextGap = 14;

i18n::IvraTextStyle writingFont()
{
    return i18n::ivraFont(14.5, 700, { .color = kChipInk });
}

} // namespace

WritingIndicator::WritingIndicator(QWidget *parent, QString text)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_spinner(new kit::SpinnerAnimation(this))
    , m_pulse(new ui::AnimationController(this, kWritingPulseMs))
{
    // The text is painted rather than held by a label, so assistive tools can read it only from
    // here.
    setAccessibleName(m_text);
    connect(m_pulse, &ui::AnimationController::valueChanged, this, [this] { update(); });
}

QSize WritingIndicator::sizeHint() const
{
    const QFontMetricsF metrics(writingFont().font);
    // Rounded up, since a truncated width would be narrower than the text: 120.3 asks for 121.
    return { int(std::ceil(metrics.horizontalAdvance(m_text))),
        std::max(kBodyMinHeight, kWritingSpinner + kTextGap + int(std::ceil(metrics.height()))) };
}

bool WritingIndicator::isRunning() const
{
    return m_spinner->isRunning();
}

void WritingIndicator::showEvent(QShowEvent *)
{
    m_spinner->setRunning(true);
    m_pulse->repeat(true);
}

void WritingIndicator::hideEvent(QHideEvent *)
{
    m_spinner->setRunning(false);
    m_pulse->stop();
}

void WritingIndicator::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetricsF metrics(writingFont().font);
    const double block = kWritingSpinner + kTextGap + metrics.height();
    const double top = (height() - block) / 2;
    const QRectF spinner((width() - kWritingSpinner) / 2.0, top, kWritingSpinner, kWritingSpinner);
    kit::paintSpinner(p, spinner, kChipInk, kWritingSpinnerStroke, m_spinner->phase());
    // Maps the pulse from 0..1 to kWritingLowOpacity..1; with a low of 0.4, a value of 0.5 would
    // give 0.7. The spinner is drawn before this and does not fade.
    p.setOpacity(kWritingLowOpacity + (1 - kWritingLowOpacity) * m_pulse->value());
    p.setFont(writingFont().font);
    p.setPen(kChipInk);
    p.drawText(QRectF(0, spinner.bottom() + kTextGap, width(), metrics.height()), Qt::AlignCenter, m_text);
}

} // namespace ivra::lectures
