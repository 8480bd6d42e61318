/*
 * Checks each gradient in two ways against one expected colour: what colourAt computes for an
 * angle, and the pixel its brush paints at that angle. Agreement of both shows that the painted
 * sweep has the same start, direction and clamping as the computed one.
 */
#include <ui/paint/sweep_gradient.h>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>

using namespace ivra::ui;

namespace {

constexpr double kPi = std::numbers::pi;

// The odd size puts a pixel at (50, 50), the centre of the gradients below. A new QImage holds
// undefined pixels, hence the fill first.
QImage paint(const SweepGradient &gradient)
{
    QImage image(101, 101, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.fillRect(image.rect(), gradient.brush());
    return image;
}

// Samples 40 px from the centre, well inside the image. As y grows downwards, a growing angle runs
// clockwise: π/2 gives (50, 90).
QColor pixelAtAngle(const QImage &image, double angle)
{
    return image.pixelColor(int(std::lround(50 + 40 * std::cos(angle))), int(std::lround(50 + 40 * std::sin(angle))));
}

// Blends each channel linearly without clamping t; red to blue at 0.25 is about (191, 0, 64).
QColor mix(QColor a, QColor b, double t)
{
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
        a.blueF() + (b.blueF() - a.blueF()) * t);
}

void expectClose(const QColor &a, const QColor &b, const char *what)
{
    EXPECT_NEAR(a.red(), b.red(), 8) << what;
    EXPECT_NEAR(a.green(), b.green(), 8) << what;
    EXPECT_NEAR(a.blue(), b.blue(), 8) << what;
}

} // namespace

TEST(SweepGradientTest, RunsClockwiseFromThreeOClockAndClampsOutsideItsSweep)
{
    struct Case {
        const char *name;
        SweepGradient gradient;
        double angle;
        QColor expected;
    };
    const SweepGradient full(QPointF(50, 50), { Qt::red, Qt::blue });
    // The last two arguments are start and end angles: 3π/4 lies midway between π/2 and π, which
    // is why that case expects an even mix.
    const SweepGradient partial(QPointF(50, 50), { QColor(0xFF3FD0FF), QColor(0xFF7CF0B0) }, {}, kPi / 2, kPi);
    const SweepGradient ring(QPointF(50, 50), { QColor(0xFF3FD0FF), QColor(0xFF7CF0B0), QColor(0xFF3FD0FF) });
    // No case sits at angle 0, where the full sweep jumps from blue back to red and a rounded
    // pixel could fall on either side.
    const Case cases[] = {
        { "just past the start", full, 0.1, mix(Qt::red, Qt::blue, 0.1 / (2 * kPi)) },
        { "six o'clock is a quarter", full, kPi / 2, mix(Qt::red, Qt::blue, 0.25) },
        { "twelve o'clock is three quarters", full, 3 * kPi / 2, mix(Qt::red, Qt::blue, 0.75) },
        { "before the sweep: first colour", partial, 0.2, QColor(0xFF3FD0FF) },
        { "inside the sweep", partial, 3 * kPi / 4, mix(QColor(0xFF3FD0FF), QColor(0xFF7CF0B0), 0.5) },
        { "after the sweep: last colour", partial, 3 * kPi / 2, QColor(0xFF7CF0B0) },
        { "three stops, middle", ring, kPi, QColor(0xFF7CF0B0) },
    };
    for (const Case &c : cases) {
        expectClose(c.gradient.colourAt(c.angle), c.expected, c.name);
        expectClose(pixelAtAngle(paint(c.gradient), c.angle), c.expected, c.name);
    }
}
