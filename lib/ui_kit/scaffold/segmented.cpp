#include "segmented.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>

#include <ui/animation/animated_value.h>
#include <ui/animation/tween.h>
#include <ui/text/elide.h>

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

namespace ivra::kit {

namespace {

constexpr double kTrackRadius = 18;
constexpr double kSegmentRadius = 14;
constexpr int kPadding = 5;
constexpr int kSegmentPadY = 11;
constexpr IvraPressStyle kSegmentPress = { .haptic = ui::HapticKind::SelectionClick, .ringRadius = kSegmentRadius };

i18n::IvraTextStyle segmentLabelStyle()
{
    return i18n::ivraFont(15, 800);
}

} // namespace

// One segment: fades between transparent and white (with its glow) as it is chosen. The chosen
// one takes no taps, so only a new choice is felt and reported.
class SegmentButton final : public IvraPressable {
public:
    SegmentButton(QWidget *parent, QString label, bool selected, std::function<void()> onTap, ui::Haptics *haptics)
        : IvraPressable(parent, kSegmentPress, label, haptics)
        , m_label(std::move(label))
        , m_selected(new ui::AnimatedValue(this, IvraSegmented::kAnimMs, selected ? 1 : 0, ui::Curves::easeOut))
    {
        setFixedHeight(QFontMetrics(segmentLabelStyle().font).height() + 2 * kSegmentPadY);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        // The switch paints the white fill and its glow, which reaches past the segment.
        connect(m_selected, &ui::AnimatedValue::changed, parent, qOverload<>(&QWidget::update));
        setOnTap(std::move(onTap));
    }

    void setSelected(bool selected) { m_selected->animateTo(selected ? 1 : 0); }
    [[nodiscard]] double selectedness() const { return m_selected->value(); }

protected:
    [[nodiscard]] bool acceptsTaps() const override
    {
        return m_selected->target() == 0 && IvraPressable::acceptsTaps();
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double t = m_selected->value();
        const i18n::IvraTextStyle style = segmentLabelStyle();
        p.setFont(style.font);
        p.setPen(ui::lerp(QColor(Qt::white), kNavy, t));
        const QString text = ui::elidedText(this, QFontMetricsF(style.font), m_label, width() - 8);
        p.drawText(rect(), Qt::AlignCenter, text);
    }

private:
    QString m_label;
    ui::AnimatedValue *m_selected;
};

IvraSegmented::IvraSegmented(
    QWidget *parent, QStringList labels, int selected, std::function<void(int)> onChanged, ui::Haptics *haptics)
    : QWidget(parent)
    , m_onChanged(std::move(onChanged))
    , m_selected(selected)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(kPadding, kPadding, kPadding, kPadding);
    row->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *segment = new SegmentButton(
            this, labels[i], i == selected, [this, i] { tapped(i); }, haptics);
        m_segments.append(segment);
        row->addWidget(segment, 1);
    }
}

void IvraSegmented::setSelected(int index)
{
    m_selected = index;
    for (int i = 0; i < m_segments.size(); ++i)
        m_segments[i]->setSelected(i == index);
}

QWidget *IvraSegmented::segment(int index) const
{
    return m_segments.value(index);
}

void IvraSegmented::tapped(int index)
{
    if (m_onChanged)
        m_onChanged(index);
}

void IvraSegmented::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(withAlpha(Qt::white, 0.16), 1));
    p.setBrush(withAlpha(Qt::white, 0.1));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kTrackRadius, kTrackRadius);
    for (const SegmentButton *segment : m_segments) {
        const double t = segment->selectedness();
        if (t <= 0)
            continue;
        const QRectF box = segment->geometry();
        paintBoxShadows(p, box, kSegmentRadius, { { withAlpha(Qt::white, 0.25 * t), {}, 14, 0 } });
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(Qt::white, t));
        p.drawRoundedRect(box, kSegmentRadius, kSegmentRadius);
    }
}

} // namespace ivra::kit
