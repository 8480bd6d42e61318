/*
 * Draws a status pill whose width follows its label. setKind() stores the kind and label, starts
 * or stops the blinking, and asks for a new layout and a repaint; sizeHint() and paintEvent() then
 * work from that stored state. Both must count the same padding, dot and gap, or the text no
 * longer fits its box.
 */
#include "rec_badge.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>

#include <ui/animation/animation_controller.h>

#include <QFontMetricsF>
#include <QPainter>

namespace ivra::lectures {

RecBadge::RecBadge(QWidget *parent, const RecBadgeStyle &st)
    : QWidget(parent)
    , m_st(st)
    , m_blink(new ui::AnimationController(this, st.blinkMs))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(m_blink, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    // Matches the initial kind, None. A first setKind() with None and an empty label returns early
    // and would not hide the badge.
    hide();
}

void RecBadge::setKind(Kind kind, const QString &label)
{
    // Repeating the current state must not restart the blinking, so callers may report it as often
    // as they like.
    if (kind == m_kind && label == m_label)
        return;
    m_kind = kind;
    m_label = label;
    if (kind == Kind::Recording)
        m_blink->repeat(true);
    else
        m_blink->stop();
    setVisible(kind != Kind::None);
    // Both the kind and the label affect the width, so the layout has to read sizeHint() again.
    updateGeometry();
    update();
}

QSize RecBadge::sizeHint() const
{
    const QFontMetricsF metrics(i18n::ivraFont(m_st.textSize, m_st.textWeight, { .spacing = m_st.letterSpacing }).font);
    // With the default style a recording badge needs 8 + 7 = 15 more than a paused one with the
    // same label.
    const double dot = m_kind == Kind::Recording ? m_st.dotSize + m_st.gap : 0;
    return QSize(int(std::ceil(2 * m_st.paddingX + dot + metrics.horizontalAdvance(m_label))), int(m_st.height));
}

void RecBadge::paintEvent(QPaintEvent *)
{
    if (m_kind == Kind::None)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = rect();
    const bool recording = m_kind == Kind::Recording;
    p.setPen(Qt::NoPen);
    p.setBrush(
        recording ? kit::withAlpha(m_st.recColor, m_st.recFillAlpha) : kit::withAlpha(Qt::white, m_st.pausedFillAlpha));
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // x is the edge where the next item starts: it moves right from the left padding, or left from
    // the right padding in right-to-left layouts.
    double x = rtl ? box.right() - m_st.paddingX : m_st.paddingX;
    if (recording) {
        // With a minimum of 0.25, an animation value of 0.5 gives 0.25 + 0.75 * 0.5 = 0.625, so
        // the dot dims but does not vanish.
        const double dotAlpha = m_st.dotMinAlpha + (1 - m_st.dotMinAlpha) * m_blink->value();
        p.setBrush(kit::withAlpha(m_st.recColor, dotAlpha));
        const double centreX = rtl ? x - m_st.dotSize / 2 : x + m_st.dotSize / 2;
        p.drawEllipse(QPointF(centreX, box.center().y()), m_st.dotSize / 2, m_st.dotSize / 2);
        x += (rtl ? -1 : 1) * (m_st.dotSize + m_st.gap);
    }
    const i18n::IvraTextStyle style = i18n::ivraFont(m_st.textSize, m_st.textWeight, { .spacing = m_st.letterSpacing });
    p.setFont(style.font);
    p.setPen(Qt::white);
    const QRectF textBox = rtl ? QRectF(m_st.paddingX, 0, x - m_st.paddingX, box.height())
                               : QRectF(x, 0, box.right() - m_st.paddingX - x, box.height());
    p.drawText(textBox, Qt::AlignCenter, m_label);
}

} // namespace ivra::lectures
