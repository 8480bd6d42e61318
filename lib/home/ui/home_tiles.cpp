/*
 * Provides the pieces of the home tiles: a pressable glass tile, a pulsing text, a progress ring
 * and a row of seven day dots. The animated pieces paint from kept pictures: the pulse redraws one
 * picture at changing scales, while the ring and the dots drop theirs when an animation step, a
 * font or the letters change, and take a new one at the next paint. The dots' glow reaches past
 * their widget, so the same picture is painted in two halves, the inside by the dots themselves
 * and the outside through paintCast(). The tile paints such cast light over its glass and below
 * its children.
 */
#include "home_tiles.h"
#include "pulse_paint.h"

#include <home/engine/home_rules.h>
#include <home/engine/widget_payload.h>
#include <i18n/text_pick.h>
#include <i18n/typeface.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/paint_picture.h>

#include <ui/animation/animation_controller.h>
#include <ui/animation/curves.h>
#include <ui/paint/sweep_gradient.h>
#include <ui/text/icon_painter.h>
#include <ui/text/icons.h>

#include <core/clock.h>

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <functional>

#include <numbers>

namespace ivra::home {

namespace {

constexpr double kDot = 18;
constexpr double kDotCheck = 12;
constexpr double kLetterGap = 3;

// Used both for drawing the dots and for working out the glow's area. The two must agree, or the
// glow would be cut off at the edge of the picture.
constexpr double kDotsTop = 2;

// A lit dot's glow, lit from 0 to 1.
kit::BoxShadow dotGlow(double lit)
{
    // Only the alpha follows lit, for instance 0.275 at half. The reach stays the same, so the
    // area measured for a full glow also holds throughout the animation.
    return { kit::withAlpha(kit::kAmber, 0.55 * lit), {}, 8, 0 };
}

// What the dots' glows cover in a box of that size: the row of dots, grown by their reach.
QRectF dotsGlowIn(QSizeF size)
{
    return QRectF(0, kDotsTop, size.width(), kDot).marginsAdded(kit::shadowExtent({ dotGlow(1) }));
}

i18n::IvraTextStyle letterStyle()
{
    return i18n::ivraFont(10.5, 700, { .color = kit::withAlpha(Qt::white, 0.7) });
}

// The weekday letters get the font's whole line: Arabic letters reach well below the baseline.
double letterHeight()
{
    return std::ceil(QFontMetricsF(letterStyle().font).height());
}

const kit::IvraPressStyle kHomeTilePress
    = { .pressMs = 200, .haptic = ui::HapticKind::LightImpact, .ringRadius = HomeTile::kRadius };

} // namespace

HomeTile::HomeTile(QWidget *parent, const QString &name, ui::Haptics *haptics, std::function<void()> onTap,
    std::function<void()> onLongPress)
    : IvraPressable(parent, kHomeTilePress, name, haptics)
    , m_onLongPress(std::move(onLongPress))
    , m_longPress(new Timer(this))
    , m_shadows(new kit::HeldShadows(this))
{
    m_longPress->setSingleShot(true);
    m_longPress->setInterval(kLongPressMs);
    connect(m_longPress, &Timer::timeout, this, &HomeTile::longPressed);
    // Without a long-press action the timer is not connected to the press and so does not start,
    // which is why longPressed() may call m_onLongPress without a check.
    if (m_onLongPress) {
        connect(this, &QAbstractButton::pressed, m_longPress, qOverload<>(&Timer::start));
        connect(this, &QAbstractButton::released, m_longPress, &Timer::stop);
    }
    // Taken (and felt) even without an action.
    setOnTap([onTap = std::move(onTap)] {
        if (onTap)
            onTap();
    });
}

bool HomeTile::acceptsTaps() const
{
    // A tile with a long press has to take presses even where the base class would refuse them,
    // since the timer starts from the pressed signal.
    return m_onLongPress || IvraPressable::acceptsTaps();
}

void HomeTile::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    m_glass.paint(p, *this, event->region());
    if (const double ink = press(); ink > 0) {
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(kit::withAlpha(Qt::white, 0.08 * ink));
        p.drawRoundedRect(QRectF(rect()), kRadius, kRadius);
    }
    // Painted after the glass and the ink so that they don't cover it. Child widgets are painted
    // after their parent, so the boxes that cast it still end up on top.
    m_shadows->paint(p, event->region());
}

void HomeTile::longPressed()
{
    // The timer is stopped by the released signal, but a button can leave its down state without
    // sending one, as setDown(false) does. The state is therefore checked again when the time is
    // up.
    if (!isDown())
        return;
    // Held long enough: the long press takes the gesture, so letting go is no tap.
    cancelPress();
    ui::feel(haptics(), ui::HapticKind::MediumImpact);
    m_onLongPress();
}

HomePulse::HomePulse(QWidget *parent, QString text, double size, double from, double to, int halfPeriodMs)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_size(size)
    , m_from(from)
    , m_to(to)
    , m_pulse(new ui::AnimationController(this, halfPeriodMs))
{
    // Sized for the largest scale with a quarter to spare: a size of 20 swelling to 1.2 gives 20 *
    // 1.25 * 1.2 = 30 px. The widget keeps this size while the text pulses, so the layout around
    // it stays still.
    const int side = int(std::ceil(size * 1.25 * to));
    setFixedSize(side, side);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The scale given here comes from the same function as the one paintEvent() draws with, so
    // both work from the same number.
    repaintOnSteps(this, m_pulse, [this] { return scale(); });
    m_pulse->repeat(true);
}

double HomePulse::scale() const
{
    return steppedScale(
        *this, width() / 2.0, m_from, m_from + (m_to - m_from) * ui::Curves::easeInOut.transform(m_pulse->value()));
}

void HomePulse::paintEvent(QPaintEvent *)
{
    if (!pulsePictureFits(m_picture, *this)) {
        // The box is measured at scale 1, so it is divided by the smallest scale: a 30 px widget
        // with from 0.8 gets 37.5 px, which shrinks back to 30 at that scale. from must therefore
        // not be 0.
        m_picture = pulsePicture(*this, QSizeF(size()) / m_from, [this](QPainter &p, QRectF box) {
            QFont font = i18n::ivraFont(m_size, 400).font;
            font.setPixelSize(int(m_size));
            p.setFont(font);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, m_text);
        });
    }
    QPainter p(this);
    drawPulse(p, QRectF(rect()).center(), m_picture, scale());
}

HomeRing::HomeRing(QWidget *parent, int size)
    : QWidget(parent)
    , m_run(new ui::AnimationController(this, 1100))
{
    setFixedSize(size, size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    connect(m_run, &ui::AnimationController::valueChanged, this, &HomeRing::redraw);
}

void HomeRing::redraw()
{
    m_picture.drop();
    update();
}

void HomeRing::setProgress(double progress)
{
    // m_target starts at -1, so a first progress of 0 still counts as a change. Setting the same
    // value again doesn't restart the animation.
    if (progress == m_target)
        return;
    m_target = progress;
    // The percentage is drawn from the target and not from the animated value, so the picture is
    // out of date as soon as the target changes, whatever the controller reports.
    m_picture.drop();
    m_run->reset();
    m_run->animateTo(1.0, 1100, ui::Curves::easeOutCubic);
}

void HomeRing::paintEvent(QPaintEvent *event)
{
    // Asked for on each paint, so a change in what ivraFont() returns is noticed here and the
    // picture with the old text is dropped.
    QFont font = i18n::ivraFont(22, 900).font;
    font.setFamily(QStringLiteral("Outfit"));
    if (font != m_pictureFont) {
        m_picture.drop();
        m_pictureFont = font;
    }
    QPainter painter(this);
    m_picture.paint(painter, *this, event->region(), [this, &font](QPainter &p) {
        p.setRenderHint(QPainter::Antialiasing);
        // The stroke is 11 wide and lies half outside the circle, so 7 px of inset leave 1.5 px
        // free at the edge. A ring of 76 px gets a radius of 38 - 7 = 31.
        const double radius = std::min(width(), height()) / 2.0 - 7;
        const QPointF centre = QRectF(rect()).center();
        const QRectF circle(centre.x() - radius, centre.y() - radius, radius * 2, radius * 2);
        QPen track(kit::withAlpha(Qt::white, 0.14), 11, Qt::SolidLine, Qt::RoundCap);
        p.setPen(track);
        p.drawEllipse(circle);
        // The clamp covers the initial -1: before the first setProgress() the ring shows its bare
        // track and 0%.
        const double progress = std::max(0.0, m_target) * m_run->value();
        if (progress > 0) {
            const double pi = std::numbers::pi;
            const ui::SweepGradient sweep(centre, { kit::kMint, kit::kCyan, kit::kMint }, {}, -pi / 2, 3 * pi / 2);
            QPen arc(sweep.brush(), 11, Qt::SolidLine, Qt::RoundCap);
            p.setPen(arc);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. 90
            // * 16 is therefore the top, and the negative span runs clockwise: a progress of 0.25
            // gives -1440, a quarter turn.
            p.drawArc(circle, 90 * 16, -int(std::round(360 * 16 * progress)));
        }
        const QString percent = QString::number(std::lround(std::max(0.0, m_target) * 100)) + u'%';
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRectF(rect()), Qt::AlignCenter, percent);
    });
}

// The clock is kept by reference and read on each paint, so it must outlive this widget.
HomeDots::HomeDots(QWidget *parent, const Clock &clock)
    : QWidget(parent)
    , Casting(static_cast<QWidget &>(*this))
    , m_clock(clock)
{
    for (int i = 0; i < 7; ++i) {
        auto *glow = new ui::AnimationController(this, 300);
        connect(glow, &ui::AnimationController::valueChanged, this, &HomeDots::redraw);
        // Set directly, with no animation, so the dots first appear in the state that belongs to
        // the initial m_lit of 1.
        glow->setValue(dotLit(i, m_lit) ? 1 : 0);
        m_glow.push_back(glow);
    }
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HomeDots::redraw()
{
    m_picture.drop();
    update();
    // update() covers only this widget's own rectangle. The glow outside it is painted by the
    // holder, which has to be told separately.
    castChanged();
}

void HomeDots::setLit(int lit)
{
    if (lit == m_lit)
        return;
    // lit() gives the new number at once, while the dots follow over their animations; the steps
    // reach redraw() through valueChanged.
    m_lit = lit;
    for (int i = 0; i < 7; ++i) {
        if (dotLit(i, lit))
            m_glow[size_t(i)]->forward();
        else
            m_glow[size_t(i)]->reverse();
    }
}

QSize HomeDots::sizeHint() const
{
    // Seven dots with six gaps of 4 give 7 * 18 + 24 = 150 px. The closing 4 px of the height make
    // up for the 2 px above the dots and leave 2 below the letters.
    return { int(kDot * 7 + 6 * 4), int(kDot + kLetterGap + letterHeight() + 4) };
}

QSize HomeDots::minimumSizeHint() const
{
    return { int(kDot * 7), sizeHint().height() };
}

QRect HomeDots::glowArea() const
{
    // Only what sticks out of the widget is added. If the glow reached 12 px, its top would be at
    // 2 - 12 = -10 and the area would grow upwards by 10; a side where it stays inside adds 0.
    const QRectF glow = dotsGlowIn(size());
    // Rounded out past its rectangle, as its picture is taken.
    const QMargins past = kit::roundedOut({ std::max(0.0, -glow.left()), std::max(0.0, -glow.top()),
        std::max(0.0, glow.right() - width()), std::max(0.0, glow.bottom() - height()) });
    return rect().marginsAdded(past);
}

void HomeDots::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintFromPicture(painter, event->region());
}

void HomeDots::paintCast(QPainter &p, const QRegion &region)
{
    // The widget's own rectangle is taken out because paintEvent() paints that part. The glow is
    // translucent and would come out stronger where it was painted twice.
    paintFromPicture(p, region - rect());
}

void HomeDots::paintFromPicture(QPainter &painter, const QRegion &region)
{
    // Language, weekday and direction can change without a call to this widget, so they are
    // compared on each paint. After midnight the next paint finds another weekday and retakes the
    // picture. They are stored before the picture is taken, since the drawing reads them from
    // m_pictureLetters.
    const Letters letters { i18n::ivraLang(), m_clock.now().date().dayOfWeek(), isRightToLeft() };
    if (letters != m_pictureLetters) {
        m_picture.drop();
        m_pictureLetters = letters;
    }
    m_picture.paint(
        painter, *this, region,
        [this](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing);
            const bool rtl = m_pictureLetters.rtl;
            const QStringList letters = _weekdays(m_pictureLetters.language);
            const int todayWeekday = m_pictureLetters.weekday;
            const double top = kDotsTop;
            const double width = this->width();
            // The distance between the left edges of neighbouring dots, with the first and last
            // flush with the sides: 150 px wide gives (150 - 18) / 6 = 22, so the last dot runs
            // from 132 to 150.
            const double step = (width - kDot) / 6.0;
            const i18n::IvraTextStyle style = letterStyle();
            const double lineHeight = letterHeight();
            for (int i = 0; i < 7; ++i) {
                // Oldest day first in reading order.
                const double x = rtl ? width - kDot - i * step : i * step;
                const QRectF dot(x, top, kDot, kDot);
                const double t = m_glow[size_t(i)]->value();
                const QColor unlit = kit::withAlpha(Qt::white, 0.14);
                // Blends all four channels, the alpha too, from faint white at 0 to opaque amber
                // at 1. The glow goes down before the dot is filled, so it lies behind it.
                const QColor fill = QColor::fromRgbF(unlit.redF() + (kit::kAmber.redF() - unlit.redF()) * t,
                    unlit.greenF() + (kit::kAmber.greenF() - unlit.greenF()) * t,
                    unlit.blueF() + (kit::kAmber.blueF() - unlit.blueF()) * t,
                    unlit.alphaF() + (1 - unlit.alphaF()) * t);
                if (t > 0)
                    kit::paintBoxShadows(p, dot, kDot / 2, { dotGlow(t) });
                p.setPen(Qt::NoPen);
                p.setBrush(fill);
                p.drawEllipse(dot);
                if (t > 0.5) {
                    const QRectF check(
                        dot.center() - QPointF(kDotCheck / 2, kDotCheck / 2), QSizeF(kDotCheck, kDotCheck));
                    ui::drawIcon(p, check, icons::round::kCheck, kit::kNavy);
                }
                // Dot i stands for the day 6 - i days ago, as an index from Monday = 0, whereas Qt
                // counts from Monday = 1. On a Tuesday, dot 0 gives 2 - 1 - 6 = -5; C++ keeps the
                // sign in %, so 7 is added and the result is 2, Wednesday.
                const int weekday = ((todayWeekday - 1 - (6 - i)) % 7 + 7) % 7;
                // The index runs up to 6, so a list of another length is left undrawn and the dots
                // stand without letters.
                if (letters.size() == 7) {
                    p.setFont(style.font);
                    p.setPen(style.color);
                    const QRectF box(x - 6, top + kDot + kLetterGap, kDot + 12, lineHeight);
                    p.drawText(box, Qt::AlignHCenter | Qt::AlignTop, letters[weekday]);
                }
            }
        },
        glowArea());
}

} // namespace ivra::home
