/*
 * Supplies the labels, header button, chip, bars and reveal animation that the study screens are
 * put together from. The painted widgets keep plain state: a setter or an animation changes it,
 * and paintEvent() works out the picture afresh from that state and the current size. The chip,
 * the waiting bar and the progress row place their parts by hand, so they mirror their x positions
 * themselves for right-to-left layouts. Where a size hint or hit test repeats the painting
 * arithmetic, the two must change together.
 */
#include "study_parts.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/one_line_label.h>
#include <ui_kit/kit/spinner.h>
#include <ui_kit/sheets/sheet_style.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/animation/entrance_effect.h>
#include <ui/text/icon_painter.h>

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace ivra::study {

namespace {

constexpr kit::IvraPressStyle kHeaderPress = { .pressMs = 120, .ringRadius = kit::IvraPressStyle::kRound };
constexpr int kPulseMs = 900;
constexpr double kPartChipPadX = 8;
constexpr double kPartChipPadY = 3;
constexpr double kPartDot = 7;
constexpr double kPartDotGap = 6;

i18n::IvraTextStyle partChipStyle()
{
    return i18n::ivraFont(11.5, 800, { .color = kit::kMint, .height = 1.2 });
}

} // namespace

void slideIn(QWidget *widget, double dx, int ms)
{
    (new ui::EntranceEffect(widget))->move(QPointF(dx, 0), QPointF(0, 0), ui::Motion(ms)).start();
}

QLabel *studyLabel(QWidget *parent, const QString &text, const i18n::IvraTextStyle &style, bool oneLine)
{
    if (!oneLine)
        return kit::sheets::styledLabel(text, style, parent);
    auto *label = new kit::OneLineLabel(parent, text);
    // At the start edge of the screen whatever the text's own direction.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    // The side is already chosen above; AlignAbsolute stops Qt from mirroring it again when the
    // label itself is laid out right-to-left.
    label->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft));
    label->setFont(style.font);
    QPalette palette = label->palette();
    if (style.color.isValid())
        palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    return label;
}

StudyHeaderButton::StudyHeaderButton(QWidget *parent, uint icon, double diameter, std::function<void()> onTap)
    : IvraPressable(parent, kHeaderPress, kit::iconName(icon), nullptr)
    , m_icon(icon)
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setFixedSize(qRound(diameter), qRound(diameter));
    setOnTap(std::move(onTap));
}

void StudyHeaderButton::setActive(bool active)
{
    m_active = active;
    update();
}

// Only the picture changes: the tap handler is left in place while busy, so repeated taps are for
// the caller to handle.
void StudyHeaderButton::setBusy(bool busy)
{
    m_busy = busy;
    m_spinner->setRunning(busy);
    update();
}

void StudyHeaderButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the 1-pixel outline inside the widget: at 40 pixels the box runs
    // from 0.5 to 39.5 and the stroke from 0 to 40.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(m_active ? QPen(Qt::transparent) : QPen(kit::withAlpha(Qt::white, 0.18), 1));
    p.setBrush(m_active ? QColor(Qt::white) : kit::withAlpha(Qt::white, 0.12 + 0.08 * press()));
    p.drawEllipse(box);
    const QColor ink = m_active ? kit::kNavy : QColor(Qt::white);
    const QPointF centre = box.center();
    if (m_busy) {
        kit::paintSpinner(p, QRectF(centre - QPointF(9, 9), QSizeF(18, 18)), ink, 2, m_spinner->phase());
        return;
    }
    ui::drawIcon(
        p, QRectF(centre - QPointF(10, 10), QSizeF(20, 20)), m_icon, ink, layoutDirection() == Qt::RightToLeft);
}

// Takes ownership of child and uncovers it by growing its own height. The animated value resizes
// nothing itself: a change calls updateGeometry(), the surrounding layout asks for the height
// again and resizes the box, so the box has to sit in a layout to open.
RevealBox::RevealBox(QWidget *parent, QWidget *child, int ms)
    : QWidget(parent)
    , m_child(child)
    , m_shown(new ui::AnimatedValue(this, ms, 0, ui::Curves::easeOut))
{
    child->setParent(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(m_shown, &ui::AnimatedValue::changed, this, &QWidget::updateGeometry);
    m_shown->animateTo(1);
}

// The child's full height at this width times the animated value: a 200-pixel child at 0.25 gives
// 50.
int RevealBox::heightForWidth(int width) const
{
    const int full = m_child->hasHeightForWidth() ? m_child->heightForWidth(width) : m_child->sizeHint().height();
    return qRound(full * m_shown->value());
}

QSize RevealBox::sizeHint() const
{
    const QSize child = m_child->sizeHint();
    return { child.width(), heightForWidth(child.width()) };
}

void RevealBox::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The child keeps its full height; the box shows as much of it as it has grown to.
    const int full = m_child->hasHeightForWidth() ? m_child->heightForWidth(width()) : m_child->sizeHint().height();
    // The child is pinned to the top and Qt clips what lies below the box, so the content is
    // uncovered downwards without being squeezed on the way.
    m_child->setGeometry(0, 0, width(), full);
}

LiveChip::LiveChip(QWidget *parent, QString text)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_pulse(new ui::AnimationController(this, kPulseMs))
{
    connect(m_pulse, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    m_pulse->repeat(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void LiveChip::setText(const QString &text)
{
    m_text = text;
    // The width depends on the text, so the layout must ask for sizeHint() again; a repaint alone
    // would draw into the old width.
    updateGeometry();
    update();
}

// A text 60 wide gives 2 * 8 + 7 + 6 + 60 = 89. With a font size of 11.5 the height is 2 * 3 +
// max(7, 13.8) = 19.8, which toSize() rounds to 20.
QSize LiveChip::sizeHint() const
{
    const QFontMetricsF metrics(partChipStyle().font);
    return QSizeF(2 * kPartChipPadX + kPartDot + kPartDotGap + metrics.horizontalAdvance(m_text),
        2 * kPartChipPadY + qMax(kPartDot, partChipStyle().fontSize * 1.2))
        .toSize();
}

void LiveChip::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor mint = kit::kMint;
    p.setPen(Qt::NoPen);
    p.setBrush(kit::withAlpha(mint, 0.16));
    p.drawRoundedRect(QRectF(rect()), 10, 10);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    // At a width of 89 the dot starts at 8 and the text at 21; mirrored, the text ends at 68 and
    // the dot starts at 74, leaving the same gap of 6.
    const double dotX = rtl ? width() - kPartChipPadX - kPartDot : kPartChipPadX;
    p.setBrush(kit::withAlpha(mint, 0.35 + 0.65 * m_pulse->value()));
    p.drawEllipse(QRectF(dotX, (height() - kPartDot) / 2, kPartDot, kPartDot));
    p.setPen(mint);
    p.setFont(partChipStyle().font);
    const QRectF text = rtl ? QRectF(kPartChipPadX, 0, width() - 2 * kPartChipPadX - kPartDot - kPartDotGap, height())
                            : QRectF(kPartChipPadX + kPartDot + kPartDotGap, 0,
                                width() - 2 * kPartChipPadX - kPartDot - kPartDotGap, height());
    p.drawText(text, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute, m_text);
}

WaitingBar::WaitingBar(QWidget *parent, QString text, const Style &style)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_style(style)
    , m_spinner(new kit::SpinnerAnimation(this))
{
    setFixedHeight(style.height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_spinner->setRunning(true);
}

void WaitingBar::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kit::withAlpha(Qt::white, m_style.borderAlpha), 1));
    p.setBrush(kit::withAlpha(Qt::white, 0.12));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_style.radius, m_style.radius);
    const i18n::IvraTextStyle style = i18n::ivraFont(m_style.textSize, 700);
    p.setFont(style.font);
    const QFontMetricsF metrics(style.font);
    const double gap = 10;
    // The 24 leaves 12 pixels on each side when the text is cut. With a width of 300 and a spinner
    // of 18, a long text gets 300 - 18 - 10 - 24 = 248 and left becomes 12; a text of 100 gives
    // left = 86 and starts at 114.
    const double textWidth = qMin(metrics.horizontalAdvance(m_text), width() - m_style.spinner - gap - 24);
    const double left = (width() - m_style.spinner - gap - textWidth) / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const double spinnerX = rtl ? width() - left - m_style.spinner : left;
    const double textX = rtl ? left : left + m_style.spinner + gap;
    kit::paintSpinner(p, QRectF(spinnerX, (height() - m_style.spinner) / 2, m_style.spinner, m_style.spinner),
        Qt::white, m_style.spinnerStroke, m_spinner->phase());
    p.setPen(Qt::white);
    p.drawText(
        QRectF(textX, 0, textWidth, height()), Qt::AlignCenter, metrics.elidedText(m_text, Qt::ElideRight, textWidth));
}

ProgressRow::ProgressRow(QWidget *parent, int height, double margin, double radius, std::function<void(int)> onTap)
    : QWidget(parent)
    , m_margin(margin)
    , m_radius(radius)
    , m_onTap(std::move(onTap))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ProgressRow::setSegments(QList<ProgressSegment> segments, double margin)
{
    m_segments = std::move(segments);
    m_margin = margin;
    update();
}

// Gives the index of the segment under the point, or -1 outside the row or when there are no
// segments. The whole slot counts, margins and full height included, so thin segments can still be
// hit. With 4 segments on 300 pixels a slot is 75: x = 160 falls in slot 2, which is segment 1 in
// a right-to-left layout.
int ProgressRow::segmentAt(QPoint point) const
{
    if (m_segments.isEmpty() || !rect().contains(point))
        return -1;
    const double width = double(this->width()) / m_segments.size();
    int index = qBound(0, int(point.x() / width), int(m_segments.size()) - 1);
    if (layoutDirection() == Qt::RightToLeft)
        index = int(m_segments.size()) - 1 - index;
    return index;
}

void ProgressRow::paintEvent(QPaintEvent *)
{
    if (m_segments.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (m_rowRadius > 0) {
        QPainterPath row;
        row.addRoundedRect(QRectF(rect()), m_rowRadius, m_rowRadius);
        p.setClipPath(row);
    }
    // Slot width and mirroring must match segmentAt(), or a tap would pick a different segment
    // from the one drawn under it.
    const double width = double(this->width()) / m_segments.size();
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    for (int i = 0; i < m_segments.size(); ++i) {
        const ProgressSegment &segment = m_segments[i];
        const int slot = rtl ? int(m_segments.size()) - 1 - i : i;
        const QRectF box(
            slot * width + m_margin, (height() - segment.height) / 2, qMax(0.0, width - 2 * m_margin), segment.height);
        p.setBrush(segment.color);
        p.drawRoundedRect(box, qMin(m_radius, box.height() / 2), qMin(m_radius, box.height() / 2));
    }
}

void ProgressRow::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = segmentAt(event->position().toPoint());
    // The index test comes first because -1 must not reach m_segments. A release outside the row,
    // on a segment not marked tappable, or with no handler set does nothing.
    if (index >= 0 && m_segments[index].tappable && m_onTap)
        m_onTap(index);
}

} // namespace ivra::study
