/*
 * A timer drives step(), which types one more code unit and repaints until the text is complete.
 * The timer then stops and m_done switches painting from left-aligned to centred.
 */
#include "streaming_text.h"

#include <ui/device/haptics.h>

#include <core/clock.h>

#include <QPainter>

namespace ivra::kit {

StreamingTextWidget::StreamingTextWidget(QWidget *parent, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_timer(new Timer(this))
{
    connect(m_timer, &Timer::timeout, this, &StreamingTextWidget::step);
    // An empty text is done at once, and the timer never starts.
    if (m_options.text.isEmpty()) {
        m_done = true;
        return;
    }
    m_timer->start(m_options.speedMs);
}

void StreamingTextWidget::step()
{
    if (m_typed < m_options.text.size()) {
        ++m_typed;
        update();
        ui::feel(m_options.haptics, ui::HapticKind::HeavyImpact);
    }
    // Checked in the same step that types the last unit, so the text centres without waiting for
    // another interval.
    if (m_typed >= m_options.text.size()) {
        m_timer->stop();
        m_done = true;
        update();
    }
}

QString StreamingTextWidget::shownText() const
{
    const qsizetype end = qMin(m_typed, m_options.text.size());
    // With one half of an emoji typed, end falls between its two units, so the text is cut one
    // unit earlier.
    if (end > 0 && m_options.text.at(end - 1).isHighSurrogate())
        return m_options.text.left(end - 1);
    return m_options.text.left(end);
}

QSize StreamingTextWidget::sizeHint() const
{
    return QSizeF(m_options.width, m_options.height).toSize();
}

void StreamingTextWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    QFont font(QStringLiteral("Outfit"));
    font.setPixelSize(qRound(m_options.fontSize));
    font.setWeight(QFont::Bold);
    p.setFont(font);
    p.setPen(m_options.color);
    const Qt::Alignment align = m_done ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    p.drawText(rect(), int(align) | Qt::TextWordWrap, shownText());
}

} // namespace ivra::kit
