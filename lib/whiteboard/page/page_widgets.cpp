/*
 * Supplies the shared labels, margins, icon buttons, waiting animation, logo and dotted background
 * of the whiteboard's pages. The three buttons paint from their stored icon and from press() and
 * isEnabled(), then pass the event to the base class last, so whatever it draws lands on top. The
 * waiting animation combines a looping bounce, a one-shot switch between messages and a timer that
 * picks the next one; showing and hiding the widget starts and stops the loop and the timer.
 * Reading direction is taken from a widget at the moment of each call or repaint.
 */
#include "page_widgets.h"

#include "page_style.h"

#include <whiteboard/engine/render/wb_palette.h>

#include <ui_kit/kit/asset_path.h>

#include <ui/animation/animation_controller.h>
#include <ui/text/icon_painter.h>

#include <QLabel>
#include <QLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <numbers>

namespace ivra::whiteboard {

namespace {

const kit::IvraPressStyle kRoundPress { .ringRadius = kit::IvraPressStyle::kRound };
constexpr int kSwitchMs = 380;
const QString kLogoAsset = QStringLiteral("assets/images/28D48B39-A8A0-4B45-97E1-5E49EDF10E43_2.jpg");

bool rtl(const QWidget *widget)
{
    return widget->layoutDirection() == Qt::RightToLeft;
}

} // namespace

// The colour goes on the WindowText role, which QLabel draws its text with, and the other roles
// stay as they were. The plain text format makes markup in the text appear literally instead of
// being interpreted.
QLabel *wbLabel(const QString &text, const WbTextStyle &style, QWidget *parent, bool wrap)
{
    auto *label = new QLabel(text, parent);
    label->setFont(style.font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, style.color);
    label->setPalette(palette);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(wrap);
    return label;
}

// The direction is read once, here, so a later change of it needs another call. Start 54 and end
// 12 become left 12 and right 54 for a right-to-left owner.
void wbSetMargins(QLayout *layout, const QWidget *owner, int start, int top, int end, int bottom)
{
    if (owner->layoutDirection() == Qt::RightToLeft)
        std::swap(start, end);
    layout->setContentsMargins(start, top, end, bottom);
}

WbTextStyle wbUi(double size, const QColor &color, int weight)
{
    return WbFonts::ui(size, color, weight);
}

WbRoundIcon::WbRoundIcon(QWidget *parent, uint icon, const QString &name)
    : kit::IvraPressable(parent, kRoundPress, name, nullptr)
    , m_icon(icon)
{
    setFixedSize(40, 40);
}

void WbRoundIcon::setActive(bool active)
{
    m_active = active;
    update();
}

void WbRoundIcon::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel of inset keeps the 1 px border, which is centred on its path, inside the widget
    // instead of cut at the edge.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor icon;
    if (m_active) {
        p.setPen(Qt::NoPen);
        p.setBrush(wbcolor::kNearBlack);
        icon = Qt::white;
    } else {
        p.setPen(QPen(withAlpha(wbcolor::kDarkText, 0.08), 1));
        p.setBrush(Qt::white);
        icon = withAlpha(wbcolor::kDarkText, isEnabled() ? 0.75 : 0.25);
    }
    p.drawEllipse(box);
    // The press tint goes over the disc but under the icon; at press() 0.5 its alpha is 0.04.
    if (press() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(wbcolor::kDarkText, 0.08 * press()));
        p.drawEllipse(box);
    }
    ui::drawIcon(p, QRectF(9, 9, 22, 22), m_icon, icon, rtl(this));
    kit::IvraPressable::paintEvent(event);
}

WbPillIcon::WbPillIcon(QWidget *parent, uint icon, const QString &name)
    : kit::IvraPressable(parent, kRoundPress, name, nullptr)
    , m_icon(icon)
{
    setFixedSize(36, 36);
}

void WbPillIcon::setIcon(uint icon)
{
    m_icon = icon;
    update();
}

void WbPillIcon::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (press() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(wbcolor::kDarkText, 0.08 * press()));
        p.drawEllipse(QRectF(rect()));
    }
    ui::drawIcon(p, QRectF(8, 8, 20, 20), m_icon, withAlpha(wbcolor::kDarkText, isEnabled() ? 0.7 : 0.25), rtl(this));
    kit::IvraPressable::paintEvent(event);
}

WbIconButton::WbIconButton(QWidget *parent, uint icon, int iconSize, const QColor &color, int box, const QString &name)
    : kit::IvraPressable(parent, kRoundPress, name, nullptr)
    , m_icon(icon)
    , m_iconSize(iconSize)
    , m_color(color)
{
    setFixedSize(box, box);
}

void WbIconButton::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The tint is made from the icon's own colour, so a light icon gets a light press disc.
    if (press() > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_color, 0.15 * press()));
        p.drawEllipse(QRectF(rect()));
    }
    const QRectF box((width() - m_iconSize) / 2.0, (height() - m_iconSize) / 2.0, m_iconSize, m_iconSize);
    ui::drawIcon(p, box, m_icon, isEnabled() ? m_color : withAlpha(m_color, 0.35), rtl(this));
    kit::IvraPressable::paintEvent(event);
}

WbThinkingDots::WbThinkingDots(QWidget *parent, bool compact)
    : QWidget(parent)
    , m_compact(compact)
    , m_bounce(new ui::AnimationController(this, kDotCycleMs))
    , m_switch(new ui::AnimationController(this, kSwitchMs))
    , m_rotate(this)
{
    m_bounce->bindTo(this);
    m_switch->bindTo(this);
    // Starting at 1 shows the first message in place at full strength; only later ones slide in.
    m_switch->setValue(1);
    connect(m_bounce, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_switch, &ui::AnimationController::valueChanged, this, qOverload<>(&QWidget::update));
    connect(&m_rotate, &Timer::timeout, this, &WbThinkingDots::nextMessage);
    // Dot, lift, gap and text line as paintEvent stacks them: 35 px compact, 55 px otherwise. The
    // numbers in both places have to change together.
    setFixedHeight(compact ? 7 + 4 + 6 + 18 : 10 + 7 + 14 + 24);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void WbThinkingDots::setColors(const QColor &dots, const QColor &text)
{
    m_dots = dots;
    m_text = text;
    update();
}

void WbThinkingDots::setMessages(const QStringList &messages)
{
    // Setting an unchanged list again leaves the current message, its slide and its timer alone.
    if (messages.join(u'|') == m_messages.join(u'|'))
        return;
    m_messages = messages;
    m_index = 0;
    m_switch->setValue(1);
    m_rotate.stop();
    // A hidden widget leaves the timer off until showEvent, and a single message has nothing to
    // rotate to.
    if (m_messages.size() >= 2 && isVisible())
        m_rotate.start(kMessageMs);
    setAccessibleName(message());
    update();
}

QString WbThinkingDots::message() const
{
    return m_messages.isEmpty() ? QString() : m_messages[m_index % m_messages.size()];
}

void WbThinkingDots::nextMessage()
{
    if (m_messages.size() < 2)
        return;
    m_index = (m_index + 1) % int(m_messages.size());
    // Restarting from 0 hides the new text at first, then lets paintEvent fade it in while it
    // rises.
    m_switch->forward(0);
    setAccessibleName(message());
}

void WbThinkingDots::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    m_bounce->repeat();
    if (m_messages.size() >= 2 && !m_rotate.isActive())
        m_rotate.start(kMessageMs);
}

// The index is kept, so the next show resumes with the same message for a full kMessageMs.
void WbThinkingDots::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_bounce->stop();
    m_rotate.stop();
}

void WbThinkingDots::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double diameter = m_compact ? 7 : 10;
    const double lift = m_compact ? 4 : 7;
    const double slot = diameter + 6;
    const double left = (width() - 3 * slot) / 2.0;
    const double v = m_bounce->value();
    for (int i = 0; i < 3; ++i) {
        // Each dot runs 0.18 of a cycle behind the one before. fmod keeps the sign of its input,
        // so negative phases are shifted up by 1: at v = 0 the second dot has -0.18, becomes 0.82
        // and gets a t of about 0.54.
        double r = std::fmod(v - 0.18 * i, 1.0);
        if (r < 0)
            r += 1.0;
        const double t = std::clamp(std::sin(std::numbers::pi * r), 0.0, 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(m_dots, 0.35 + 0.65 * t));
        p.drawEllipse(QRectF(left + i * slot + 3, lift - t * lift, diameter, diameter));
    }
    const WbTextStyle style = wbUi(m_compact ? 12 : 15, m_text);
    p.setFont(style.font);
    const double top = lift + diameter + (m_compact ? 6 : 14);
    const double textHeight = height() - top;
    // At s = 0 the text is transparent and 0.4 of its line height too low, 9.6 px in the large
    // form; at 1 it is opaque and in place.
    const double s = m_switch->value();
    p.setPen(withAlpha(m_text, s));
    p.drawText(
        QRectF(0, top + (1 - s) * 0.4 * textHeight, width(), textHeight), Qt::AlignHCenter | Qt::AlignTop, message());
}

WbLogo::WbLogo(QWidget *parent, const QColor &brand, int size, double radius, bool shadow)
    : QWidget(parent)
    , m_brand(brand)
    , m_size(size)
    , m_radius(radius)
    , m_shadow(shadow)
    , m_image(kit::ivraAssetPath(kLogoAsset))
{
    const int room = shadow ? 16 : 0;
    setFixedSize(size + 2 * room, size + 2 * room);
}

void WbLogo::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const double room = (width() - m_size) / 2.0;
    // With a shadow the tile sits 4 px above the centre, which leaves 20 px below it for the glow.
    const QRectF box(room, room - (m_shadow ? 4 : 0), m_size, m_size);
    if (m_shadow) {
        p.setPen(Qt::NoPen);
        // Four nested layers of alpha 0.07 add up to about 0.25 where they all overlap and thin
        // out towards the edge, much like a blur. The widest one ends 14 px below the tile.
        for (int i = 4; i >= 1; --i) {
            p.setBrush(withAlpha(m_brand, 0.07));
            p.drawRoundedRect(
                box.translated(0, 6).adjusted(-i * 2, -i * 2 + 4, i * 2, i * 2), m_radius + i * 2, m_radius + i * 2);
        }
    }
    QPainterPath clip;
    clip.addRoundedRect(box, m_radius, m_radius);
    p.setClipPath(clip);
    // An image that failed to load is replaced by a plain tile in the brand colour.
    if (m_image.isNull())
        p.fillRect(box, m_brand);
    else
        p.drawImage(box, m_image);
}

void paintDotGrid(QPainter &painter, const QSizeF &size, const QColor &color)
{
    // One dot per 22 px tile, tiled from the top-left corner: cheap under a board that repaints
    // every frame.
    static QPixmap tile;
    static QColor tileColor;
    // The tile survives between calls and is redrawn only when the colour differs from the last
    // one. It has 44 × 44 device pixels at ratio 2, so it covers 22 × 22 painter units and stays
    // sharp on dense screens. Being a pixmap, it ties this function to the GUI thread.
    if (tile.isNull() || tileColor != color) {
        tile = QPixmap(22 * 2, 22 * 2);
        tile.setDevicePixelRatio(2);
        tile.fill(Qt::transparent);
        QPainter dot(&tile);
        dot.setRenderHint(QPainter::Antialiasing);
        dot.setPen(Qt::NoPen);
        dot.setBrush(color);
        dot.drawEllipse(QPointF(11, 11), 1.1, 1.1);
        tileColor = color;
    }
    painter.drawTiledPixmap(QRectF(QPointF(0, 0), size), tile);
}

} // namespace ivra::whiteboard
