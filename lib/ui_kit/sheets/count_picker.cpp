#include "count_picker.h"

#include "sheet_style.h"

#include <i18n/typeface.h>
#include <ui_kit/kit/round_icon.h>
#include <ui_kit/kit/slider_parts.h>

#include <ui/animation/animated_value.h>
#include <ui/device/haptics.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSlider>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace ivra::kit {

namespace {

constexpr double kButtonSize = 42;
constexpr int kCountFadeMs = 150;
constexpr double kDisabledOpacity = 0.35;

// The minus mark: the icon table has no minus glyph, so the bar is drawn over the button, faded
// with it.
class MinusMark final : public QWidget {
public:
    explicit MinusMark(IvraRoundIcon *button)
        : QWidget(button)
        , m_button(button)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(button->rect());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(m_button->opacity());
        const double bar = 0.45 * width() * 0.7;
        p.setPen(QPen(Qt::white, 0.45 * width() * 0.12, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF((width() - bar) / 2, height() / 2.0), QPointF((width() + bar) / 2, height() / 2.0));
    }

private:
    IvraRoundIcon *m_button;
};

// A wheel turned over the sheet scrolls the sheet: the count moves by the wheel only once the
// slider has the focus (a click or Tab), so scrolling past it changes nothing unseen.
class WheelWhenFocusedSlider final : public QSlider {
public:
    using QSlider::QSlider;

protected:
    void wheelEvent(QWheelEvent *event) override
    {
        if (hasFocus())
            QSlider::wheelEvent(event);
        else
            event->ignore();
    }
};

// The gold fill runs from the slider's start edge (the right one, right to left) to the handle.
QString sliderStyle(Qt::LayoutDirection direction)
{
    const auto rgba = [](const QColor &c) {
        return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
    };
    return QStringLiteral("QSlider::groove:horizontal { height: 5px; border-radius: 2px; background: %1; }"
                          "QSlider::%3:horizontal { background: %2; border-radius: 2px; }"
                          "QSlider::%4:horizontal { background: %1; border-radius: 2px; }"
                          "QSlider::handle:horizontal { background: white; width: 20px; margin: -8px 0;"
                          " border-radius: 10px; }")
        .arg(rgba(withAlpha(Qt::white, 0.18)), rgba(sheets::kAccent), sliderFilledPart(direction),
            sliderEmptyPart(direction));
}

} // namespace

// Fades a button between enabled and disabled over 150 ms; the button paints the fade.
class ButtonFade final : public QObject {
public:
    ButtonFade(IvraRoundIcon *button, bool enabled)
        : QObject(button)
        , m_value(new ui::AnimatedValue(button, kCountFadeMs, enabled ? 1.0 : kDisabledOpacity))
    {
        auto fade = [button](double value) { button->setOpacity(value); };
        fade(m_value->value());
        connect(m_value, &ui::AnimatedValue::changed, this, fade);
    }

    void setEnabled(bool enabled) { m_value->animateTo(enabled ? 1.0 : kDisabledOpacity); }
    [[nodiscard]] double opacity() const { return m_value->value(); }

private:
    ui::AnimatedValue *m_value;
};

IvraCountPicker::IvraCountPicker(QWidget *parent, Options options)
    : QWidget(parent)
    , m_options(std::move(options))
    , m_minus(new IvraRoundIcon(
          this, kRoundIconStyle, 0, [this] { decrease(); }, kButtonSize))
    , m_plus(new IvraRoundIcon(
          this, kRoundIconStyle, icons::round::kAdd, [this] { increase(); }, kButtonSize))
    , m_slider(new WheelWhenFocusedSlider(Qt::Horizontal, this))
{
    new MinusMark(m_minus);
    // Drawn rather than an icon, so it takes the icon font's name for a minus.
    m_minus->setAccessibleName(QStringLiteral("remove"));
    m_minusFade = new ButtonFade(m_minus, canDecrease());
    m_plusFade = new ButtonFade(m_plus, canIncrease());

    m_number = sheets::styledLabel(QString(), i18n::ivraFont(36, 800, { .height = 1.05 }), this);
    m_number->setAlignment(Qt::AlignCenter);
    m_number->setWordWrap(false);
    QLabel *label = sheets::styledLabel(
        m_options.label, i18n::ivraFont(12.5, 600, { .color = withAlpha(Qt::white, 0.70) }), this);
    label->setAlignment(Qt::AlignCenter);
    auto *block = new QVBoxLayout;
    block->setSpacing(0);
    block->addWidget(m_number);
    block->addWidget(label);
    auto *blockBox = new QWidget(this);
    blockBox->setLayout(block);
    blockBox->setMinimumWidth(86);

    auto *row = new QHBoxLayout;
    row->setSpacing(18);
    row->addStretch();
    row->addWidget(m_minus);
    row->addWidget(blockBox);
    row->addWidget(m_plus);
    row->addStretch();

    m_slider->setRange(qRound(m_options.minimum), qRound(m_options.maximum));
    m_slider->setStyleSheet(sliderStyle(layoutDirection()));
    connect(m_slider, &QSlider::valueChanged, this, [this](int dragged) {
        if (dragged == qRound(shownValue()))
            return;
        ui::feel(m_options.haptics, ui::HapticKind::SelectionClick);
        if (m_options.onChanged)
            m_options.onChanged(dragged);
    });

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addLayout(row);
    column->addWidget(m_slider);
    refresh();
}

double IvraCountPicker::shownValue() const
{
    return qBound(m_options.minimum, m_options.value, m_options.maximum);
}

void IvraCountPicker::setValue(double value)
{
    m_options.value = value;
    refresh();
}

void IvraCountPicker::decrease()
{
    if (canDecrease())
        report(shownValue() - 1);
}

void IvraCountPicker::increase()
{
    if (canIncrease())
        report(shownValue() + 1);
}

void IvraCountPicker::report(double value)
{
    ui::feel(m_options.haptics, ui::HapticKind::LightImpact);
    if (m_options.onChanged)
        m_options.onChanged(qBound(m_options.minimum, value, m_options.maximum));
}

double IvraCountPicker::minusOpacity() const
{
    return m_minusFade->opacity();
}

double IvraCountPicker::plusOpacity() const
{
    return m_plusFade->opacity();
}

void IvraCountPicker::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange)
        m_slider->setStyleSheet(sliderStyle(layoutDirection()));
}

void IvraCountPicker::refresh()
{
    const double v = shownValue();
    m_number->setText(QString::number(qRound(v)));
    m_minusFade->setEnabled(canDecrease());
    m_plusFade->setEnabled(canIncrease());
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(qRound(v));
}

} // namespace ivra::kit
