/*
 * Draws a switch of equal segments in one rounded box. A tap only runs the callback with the
 * segment's index; the owner answers with setSelected, which updates the checked state of each
 * segment and starts its fill animation. Painting reads the animated fill once per frame, so the
 * background and the label's colour move together.
 */
#include "lecture_tabs.h"

#include "lecture_page_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>

#include <ui/animation/animated_value.h>

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>

namespace ivra::lectures {

namespace {

const kit::IvraPressStyle kSegmentPress { .pressMs = 120, .ringRadius = kTabRadius };

QColor blend(const QColor &from, const QColor &to, double t)
{
    return QColor::fromRgbF(float(from.redF() + (to.redF() - from.redF()) * t),
        float(from.greenF() + (to.greenF() - from.greenF()) * t),
        float(from.blueF() + (to.blueF() - from.blueF()) * t));
}

} // namespace

// One segment: its fill glides between clear and navy, its label from navy to white.
class LectureTabSegment final : public kit::IvraPressable {
public:
    // The fill starts at its end value, so the segment selected at creation is painted full
    // without gliding in.
    LectureTabSegment(QWidget *parent, const QString &label, bool selected)
        : kit::IvraPressable(parent, kSegmentPress, label, nullptr)
        , m_label(label)
        , m_fill(new ui::AnimatedValue(this, kTabFillMs, selected ? 1 : 0, ui::Curves::easeInOut))
    {
        setCheckable(true);
        setChecked(selected);
    }

    // The checked state changes at once, while the fill takes kTabFillMs to follow.
    void setSelected(bool selected)
    {
        setChecked(selected);
        m_fill->animateTo(selected ? 1 : 0);
    }
    [[nodiscard]] double fill() const { return m_fill->value(); }

    [[nodiscard]] QSize sizeHint() const override
    {
        // The colour does not affect the measurement. Rounding up keeps a fraction of a pixel from
        // being cut off the label.
        const QFontMetricsF metrics(font(kit::kNavy).font);
        return { int(std::ceil(metrics.horizontalAdvance(m_label))) + 24,
            int(std::ceil(metrics.height())) + kTabPadY * 2 };
    }
    // A minimum width of 0 lets the row squeeze segments below their labels' width; the height is
    // kept.
    [[nodiscard]] QSize minimumSizeHint() const override { return { 0, sizeHint().height() }; }

protected:
    void paintEvent(QPaintEvent *event) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = fill();
        p.setOpacity(1 - 0.2 * press());
        if (t > 0) {
            QColor fillColor = kTabsSelected;
            fillColor.setAlphaF(float(t));
            p.setPen(Qt::NoPen);
            p.setBrush(fillColor);
            p.drawRoundedRect(QRectF(rect()), kTabRadius, kTabRadius);
        }
        const QColor ink = blend(kit::kNavy, Qt::white, t);
        p.setFont(font(ink).font);
        p.setPen(ink);
        p.drawText(QRectF(rect()).adjusted(6, 0, -6, 0), Qt::AlignCenter, m_label);
        p.setOpacity(1);
        kit::IvraPressable::paintEvent(event);
    }

private:
    // Tajawal in Arabic, else Outfit: the kit's font picks it.
    static i18n::IvraTextStyle font(const QColor &color)
    {
        return i18n::ivraFont(kTabLabelSize, 800, { .color = color });
    }

    QString m_label;
    ui::AnimatedValue *m_fill;
};

LectureTabs::LectureTabs(QWidget *parent, const QStringList &labels, int selected, std::function<void(int)> onTap)
    : QWidget(parent)
    , m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kTabsBoxPadding, kTabsBoxPadding, kTabsBoxPadding, kTabsBoxPadding);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *segment = new LectureTabSegment(this, labels[i], i == selected);
        // The index is captured by value because i moves on; onTap is called unchecked, so it must
        // not be empty.
        segment->setOnTap([onTap, i] { onTap(i); });
        row->addWidget(segment, 1);
        m_segments.append(segment);
    }
}

void LectureTabs::setSelected(int index)
{
    m_selected = index;
    // Also when unchanged: a tap on the selected segment has just unchecked it.
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setSelected(i == index);
}

kit::IvraPressable *LectureTabs::segment(int index) const
{
    // An index out of range gives null.
    return m_segments.value(index);
}

void LectureTabs::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kTabsBox);
    p.drawRoundedRect(QRectF(rect()), kTabsBoxRadius, kTabsBoxRadius);
}

} // namespace ivra::lectures
