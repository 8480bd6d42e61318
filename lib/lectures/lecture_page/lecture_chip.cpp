/*
 * A tappable pill with an icon and a label, in which a spinner takes the icon's place while it is
 * busy. The setters store the new state and request a repaint, and paintEvent() draws from that
 * state, mirrored for right-to-left layouts. sizeHint() adds up the same paddings, icon size and
 * font that painting uses, so the two must change together.
 */
#include "lecture_chip.h"

#include "lecture_page_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/spinner.h>

#include <ui/text/icon_painter.h>

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace ivra::lectures {

namespace {

const kit::IvraPressStyle kChipPress { .pressMs = 120, .ringRadius = kChipRadius };

i18n::IvraTextStyle chipFont()
{
    return i18n::ivraFont(kChipLabelSize, 800, { .color = kChipInk });
}

} // namespace

LectureChip::LectureChip(QWidget *parent, uint icon, const QString &label, std::function<void()> onTap)
    : kit::IvraPressable(parent, kChipPress, label, nullptr)
    , m_icon(icon)
    , m_label(label)
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setOnTap(std::move(onTap));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LectureChip::setLabel(uint icon, const QString &label)
{
    // An unchanged label returns early and costs neither a new layout nor a repaint.
    if (icon == m_icon && label == m_label)
        return;
    m_icon = icon;
    m_label = label;
    // Assistive tools read this name, so it has to follow the visible label.
    setAccessibleName(label);
    updateGeometry();
    update();
}

void LectureChip::setBusy(bool busy)
{
    if (busy == m_busy)
        return;
    m_busy = busy;
    m_spinner->setRunning(busy);
    update();
}

bool LectureChip::acceptsTaps() const
{
    // A busy chip refuses taps without being disabled, so it keeps its full opacity while the
    // spinner turns.
    return !m_busy && kit::IvraPressable::acceptsTaps();
}

QSize LectureChip::sizeHint() const
{
    const i18n::IvraTextStyle font = chipFont();
    const QFontMetricsF metrics(font.font);
    const double width = kChipPadX * 2 + kChipIcon + kChipGap + metrics.horizontalAdvance(m_label);
    const double height = kChipPadY * 2 + std::max(kChipIcon, metrics.height());
    // Rounded up, since a fraction of a pixel cut off could clip the label.
    return { int(std::ceil(width)), int(std::ceil(height)) };
}

void LectureChip::changeEvent(QEvent *event)
{
    kit::IvraPressable::changeEvent(event);
    // The opacity depends on the enabled state, so the chip is painted anew when that changes.
    if (event->type() == QEvent::EnabledChange)
        update();
}

void LectureChip::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Inactive chips stay readable but plainly not tappable.
    p.setOpacity((isEnabled() ? 1.0 : kChipDisabledOpacity) * (1 - 0.3 * press()));
    p.setPen(Qt::NoPen);
    p.setBrush(kChipFill);
    p.drawRoundedRect(QRectF(rect()), kChipRadius, kChipRadius);

    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QRectF inner = QRectF(rect()).adjusted(kChipPadX, 0, -kChipPadX, 0);
    const double iconTop = (height() - kChipIcon) / 2.0;
    const QRectF iconBox = rtl ? QRectF(inner.right() - kChipIcon, iconTop, kChipIcon, kChipIcon)
                               : QRectF(inner.left(), iconTop, kChipIcon, kChipIcon);
    if (m_busy)
        kit::paintSpinner(p, iconBox, kChipInk, kChipSpinnerStroke, m_spinner->phase());
    else
        ui::drawIcon(p, iconBox, m_icon, kChipInk);
    // The label gives up the icon's width and the gap on the reading side, whether the icon or the
    // spinner is drawn there.
    const double textStart = kChipIcon + kChipGap;
    const QRectF textBox = rtl ? inner.adjusted(0, 0, -textStart, 0) : inner.adjusted(textStart, 0, 0, 0);
    p.setFont(chipFont().font);
    p.setPen(kChipInk);
    // AlignLeading follows the layout direction, which keeps the label next to the icon in both.
    p.drawText(textBox, Qt::AlignLeading | Qt::AlignVCenter, m_label);
    // Restored so that the base class paints on top without the chip's fading.
    p.setOpacity(1);
    kit::IvraPressable::paintEvent(event);
}

} // namespace ivra::lectures
