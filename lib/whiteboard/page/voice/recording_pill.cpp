/*
 * Draws the two pieces that stand for a running voice recording: the dark pill with its waveform
 * and clock, and the round mic button. Neither keeps a timer or reads a microphone. The owner
 * pushes levels and elapsed seconds through WbRecordingPill::sync, which hands the levels to the
 * waveform and the formatted time to the label. The mic button is told separately through
 * setRecording, and both repaint from the values last stored.
 */
#include "recording_pill.h"
#include <ui_kit/kit/colors.h>

#include <whiteboard/engine/render/wb_palette.h>
#include <whiteboard/page/page_style.h>
#include <whiteboard/page/page_widgets.h>

#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace ivra::whiteboard {

namespace {
const kit::IvraPressStyle kMicPress { .pressMs = 200, .ringRadius = kit::IvraPressStyle::kRound };
constexpr int kMicSize = 52;
} // namespace

// Maps the top 50 dB linearly onto the bar height. -25 dBFS gives 0.5, while a silent reading of
// -160 gives -2.2 and is clamped to 0.05, so even silence leaves a bar.
double wbLevelOf(double dbfs)
{
    return std::clamp((dbfs + 50.0) / 50.0, 0.05, 1.0);
}

// There is no hours part, so the minutes simply go on counting: 75 gives "1:15" and 3600 gives
// "60:00".
QString wbElapsedText(qint64 seconds)
{
    return QString::number(seconds / 60) + u':' + QStringLiteral("%1").arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

WbWaveform::WbWaveform(QWidget *parent, const QColor &color)
    : QWidget(parent)
    , m_color(color)
{
    setFixedHeight(28);
    setMinimumWidth(20);
}

void WbWaveform::setLevels(const QList<double> &levels)
{
    m_levels = levels;
    update();
}

void WbWaveform::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(m_color, 3, Qt::SolidLine, Qt::RoundCap));
    const double h = height();
    const int n = int(std::floor(width() / kBarPitch));
    for (int i = 0; i < n; ++i) {
        // Counts slots back from the newest level. With 20 slots and 5 levels, slot 0 asks for
        // index -15 and gets a stub, and slot 19 gets index 4. With 30 levels, slot 0 gets index
        // 10 and the older ones are not drawn.
        const qsizetype at = m_levels.size() - n + i;
        const double level = at >= 0 && at < m_levels.size() ? m_levels[at] : kStub;
        // The stub's 0.06 of a 28 px height is 1.68, so the 3 px floor decides its length.
        const double length = std::max(3.0, level * h);
        // Half the pen's width, so the first bar is not cut off at the left edge.
        const double x = i * kBarPitch + 1.5;
        p.drawLine(QPointF(x, (h - length) / 2), QPointF(x, (h + length) / 2));
    }
}

WbRecordingPill::WbRecordingPill(QWidget *parent, const QColor &brand, std::function<void()> onDiscard)
    : QWidget(parent)
{
    setFixedHeight(52);
    // Time runs left to right in every language.
    setLayoutDirection(Qt::LeftToRight);
    auto *discard = new WbIconButton(
        this, icons::round::kDeleteOutline, 22, withAlpha(Qt::white, 0.8), 40, QStringLiteral("Discard"));
    discard->setOnTap(std::move(onDiscard));
    m_discard = discard;
    m_wave = new WbWaveform(this, brand);
    auto *dot = new QWidget(this);
    dot->setFixedSize(8, 8);
    dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(kit::cssColour(kit::kDanger)));
    m_time = wbLabel(QStringLiteral("0:00"), wbUi(13, Qt::white), this);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 10, 0);
    row->setSpacing(0);
    row->addWidget(discard);
    row->addWidget(m_wave, 1);
    row->addSpacing(10);
    row->addWidget(dot);
    row->addSpacing(8);
    row->addWidget(m_time);
    row->addSpacing(8);
}

void WbRecordingPill::sync(const QList<double> &levels, qint64 seconds)
{
    m_wave->setLevels(levels);
    m_time->setText(wbElapsedText(seconds));
}

QString WbRecordingPill::timeText() const
{
    return m_time->text();
}

void WbRecordingPill::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(wbcolor::kNearBlack);
    // The radius is half the fixed height of 52, which makes the ends full half circles.
    p.drawRoundedRect(QRectF(rect()), 26, 26);
}

WbMicButton::WbMicButton(QWidget *parent, const QColor &brand)
    : kit::IvraPressable(parent, kMicPress, QStringLiteral("Microphone"), nullptr)
    , m_brand(brand)
{
    setFixedSize(kMicSize, kMicSize);
}

// Does nothing when the state is unchanged, so it can be called on each page sync.
void WbMicButton::setRecording(bool recording)
{
    if (m_recording == recording)
        return;
    m_recording = recording;
    setAccessibleName(recording ? QStringLiteral("Send voice question") : QStringLiteral("Microphone"));
    update();
}

void WbMicButton::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF circle(rect());
    p.setPen(Qt::NoPen);
    if (m_recording) {
        // The glow stays inside the button's box: a soft ring just inside its edge.
        QRadialGradient glow(circle.center(), circle.width() / 2);
        // The box has a radius of 26 and the filled circle below one of 23, so just the outer 3 px
        // of the glow stay visible, fading to nothing at the edge.
        glow.setColorAt(0.75, withAlpha(m_brand, 0.45));
        glow.setColorAt(1.0, withAlpha(m_brand, 0));
        p.setBrush(glow);
        p.drawEllipse(circle);
    }
    const double inset = m_recording ? 3 : 0;
    p.setBrush(m_recording ? m_brand : wbcolor::kNearBlack);
    p.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
    if (press() > 0) {
        p.setBrush(withAlpha(Qt::white, 0.12 * press()));
        p.drawEllipse(circle);
    }
    const double icon = 24;
    // A disabled button dims its icon, but while recording the icon stays fully white.
    ui::drawIcon(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon),
        m_recording ? icons::round::kMic : icons::round::kMicNone,
        isEnabled() || m_recording ? QColor(Qt::white) : withAlpha(Qt::white, 0.5));
    kit::IvraPressable::paintEvent(event);
}

} // namespace ivra::whiteboard
