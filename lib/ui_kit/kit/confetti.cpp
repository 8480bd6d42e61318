/*
 * Computes and draws a confetti burst purely from t: parts() holds four fixed random numbers per
 * particle, pieces() turns them into position, size, spin, fade and colour at m_t, and paint()
 * draws the result. Nothing carries over between frames, so t may jump or run backwards. The
 * number table is built once and shared by all painters.
 */
#include "confetti.h"

#include "colors.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace ivra::kit {

namespace {

constexpr double kSpread = 1.5; // of π around straight up
constexpr double kMinSpeed = 260;
constexpr double kSpeedRange = 260;
constexpr double kGravity = 420;
constexpr double kSpin = 10;
constexpr double kPieceWidth = 9;
constexpr double kPieceMinHeight = 5;
constexpr double kHeightRange = 6;
constexpr double kCorner = 2;

const std::array<QColor, 6> &palette()
{
    static const std::array<QColor, 6> colors { kGold, kCyan, kPink, kGreen, QColor(Qt::white), kAmber };
    return colors;
}

} // namespace

IvraConfettiPainter::IvraConfettiPainter(double t, QPointF origin)
    : m_t(t)
    , m_origin(origin)
{
}

const std::vector<std::array<double, 4>> &IvraConfettiPainter::parts()
{
    static const std::vector<std::array<double, 4>> list = [] {
        // The raw 32-bit output is the same everywhere, unlike the standard distributions.
        std::mt19937 random(kSeed);
        // Dividing by 2^32 keeps the result at 0 or above and strictly below 1.
        const auto next = [&random] { return double(random()) / 4294967296.0; };
        std::vector<std::array<double, 4>> parts(kParticles);
        for (auto &p : parts)
            for (double &n : p)
                n = next();
        return parts;
    }();
    return list;
}

std::vector<IvraConfettiPainter::Piece> IvraConfettiPainter::pieces() const
{
    std::vector<Piece> out;
    const auto &list = parts();
    for (size_t i = 0; i < list.size(); ++i) {
        const auto &[p0, p1, p2, p3] = list[i];
        // With y pointing down, -π/2 is straight up. p0 swings the angle by up to 0.75π (135°) to
        // either side, so some pieces start out heading downwards.
        const double angle = (p0 - 0.5) * std::numbers::pi * kSpread - std::numbers::pi / 2;
        const double speed = p1 * kSpeedRange + kMinSpeed;
        Piece piece;
        // At speed 400 straight up, y is -400t + 420t²: 95 above the origin at t = 0.5, 20 below
        // it at t = 1.
        piece.centre = QPointF(m_origin.x() + std::cos(angle) * speed * m_t,
            m_origin.y() + std::sin(angle) * speed * m_t + kGravity * m_t * m_t);
        piece.width = kPieceWidth;
        piece.height = p3 * kHeightRange + kPieceMinHeight;
        piece.rotation = m_t * kSpin * (p2 - 0.5);
        piece.opacity = std::clamp(1 - m_t, 0.0, 1.0);
        piece.colorIndex = int(i % palette().size());
        out.push_back(piece);
    }
    return out;
}

void IvraConfettiPainter::paint(QPainter &painter) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (const Piece &piece : pieces()) {
        if (piece.opacity <= 0)
            continue;
        // Each piece gets its own save and restore, or its translation and rotation would add to
        // the next one's.
        painter.save();
        painter.translate(piece.centre);
        painter.rotate(piece.rotation * 180 / std::numbers::pi);
        painter.setBrush(withAlpha(palette()[size_t(piece.colorIndex)], piece.opacity));
        painter.drawRoundedRect(
            QRectF(-piece.width / 2, -piece.height / 2, piece.width, piece.height), kCorner, kCorner);
        painter.restore();
    }
    painter.restore();
}

} // namespace ivra::kit
