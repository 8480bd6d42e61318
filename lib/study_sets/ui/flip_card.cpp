#include "flip_card.h"

#include <ui/animation/animated_value.h>
#include <ui/animation/curves.h>

#include <core/clock.h>

#include <QMouseEvent>
#include <QPainter>
#include <QtMath>

#include <algorithm>

namespace ivra::study {

namespace {

constexpr double kPerspective = 0.0012;
constexpr double kDragSlop = 8;
constexpr qint64 kVelocityWindowMs = 100;
constexpr int kMinHeight = 280;

} // namespace

QTransform flipTransform(double turn, double width, double height)
{
    const double angle = turn * M_PI;
    // Rotation about y with perspective, as a projective 2-D map of the card's plane (z = 0).
    const QTransform rotation(qCos(angle), 0, -qSin(angle) * kPerspective, 0, 1, 0, 0, 0, 1);
    return QTransform::fromTranslate(-width / 2, -height / 2) * rotation
        * QTransform::fromTranslate(width / 2, height / 2);
}

FlipCard::FlipCard(QWidget *parent, QWidget *front, QWidget *back, std::function<void()> onTap,
    std::function<void(double)> onSwipe, const Clock &clock)
    : QWidget(parent)
    , m_clock(clock)
    , m_front(front)
    , m_back(back)
    , m_onTap(std::move(onTap))
    , m_onSwipe(std::move(onSwipe))
    , m_turn(new ui::AnimatedValue(this, kTurnMs, 0, ui::Curves::easeInOutCubic))
{
    for (QWidget *face : { m_front, m_back }) {
        face->setParent(this);
        // Taps and drags belong to the card, wherever they land on it.
        face->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    m_back->hide();
    connect(m_turn, &ui::AnimatedValue::changed, this, [this] {
        if (!m_turn->isAnimating() || m_turn->value() == m_turn->target())
            settle();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setCursor(Qt::PointingHandCursor);
}

void FlipCard::setFlipped(bool flipped)
{
    const double target = flipped ? 1 : 0;
    if (target == m_turn->target())
        return;
    // Taken once as the turn begins; a turn reversed half-way keeps them.
    if (m_frontImage.isNull())
        takeFaceImages();
    m_turn->animateTo(target);
}

double FlipCard::turn() const
{
    return m_turn->value();
}

int FlipCard::heightForWidth(int width) const
{
    return std::max({ kMinHeight, m_front->heightForWidth(width), m_back->heightForWidth(width) });
}

void FlipCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    for (QWidget *face : { m_front, m_back })
        face->setGeometry(rect());
    if (!m_frontImage.isNull())
        takeFaceImages();
}

QPixmap FlipCard::faceImage(QWidget *face) const
{
    QPixmap image(size() * devicePixelRatioF());
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    // A hidden face lays itself out only when asked.
    if (face->layout())
        face->layout()->activate();
    face->render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

void FlipCard::takeFaceImages()
{
    m_frontImage = faceImage(m_front);
    m_backImage = faceImage(m_back);
    m_front->hide();
    m_back->hide();
    update();
}

void FlipCard::settle()
{
    m_frontImage = {};
    m_backImage = {};
    const bool backUp = m_turn->value() >= 0.5;
    m_front->setVisible(!backUp);
    m_back->setVisible(backUp);
    update();
}

void FlipCard::paintEvent(QPaintEvent *)
{
    // At rest the face that is up paints itself.
    if (m_frontImage.isNull())
        return;
    const double turn = m_turn->value();
    const bool backUp = turn >= 0.5;
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The back is itself turned by π, so that at a full turn it reads the right way round.
    p.setTransform(flipTransform(backUp ? turn - 1 : turn, width(), height()));
    p.drawPixmap(0, 0, backUp ? m_backImage : m_frontImage);
}

void FlipCard::mousePressEvent(QMouseEvent *event)
{
    m_pressAt = event->position();
    m_dragging = false;
    m_track.assign(1, { event->position().x(), m_clock.elapsedMs() });
}

void FlipCard::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging && qAbs(event->position().x() - m_pressAt.x()) > kDragSlop)
        m_dragging = true;
    m_track.emplace_back(event->position().x(), m_clock.elapsedMs());
}

void FlipCard::mouseReleaseEvent(QMouseEvent *event)
{
    m_track.emplace_back(event->position().x(), m_clock.elapsedMs());
    if (m_dragging) {
        if (m_onSwipe)
            m_onSwipe(releaseVelocity());
    } else if (rect().contains(event->position().toPoint()) && m_onTap) {
        m_onTap();
    }
    m_track.clear();
    m_dragging = false;
}

double FlipCard::releaseVelocity() const
{
    // Over the last 100 ms of the drag, as a finger's fling is read.
    const auto &[lastX, lastMs] = m_track.back();
    auto first = m_track.begin();
    while (first + 1 != m_track.end() && lastMs - first->second > kVelocityWindowMs)
        ++first;
    const qint64 spanMs = lastMs - first->second;
    return spanMs > 0 ? (lastX - first->first) * 1000.0 / spanMs : 0.0;
}

} // namespace ivra::study
