#pragma once

#include <QPointF>

#include <array>
#include <vector>

class QPainter;

namespace ivra::kit {

// A burst of 23 confetti pieces from origin, thrown upwards and falling under gravity, fading
// out by t = 1. The pieces come from a fixed seed, so the burst looks the same every time. The
// owner drives t (0..1) and repaints when it changes.
class IvraConfettiPainter {
public:
    static constexpr int kParticles = 23;
    static constexpr unsigned kSeed = 7;

    struct Piece {
        QPointF centre;
        double width = 9;
        double height = 0;
        double rotation = 0; // radians
        double opacity = 0;
        int colorIndex = 0; // into the palette gold, cyan, pink, green, white, amber
    };

    IvraConfettiPainter(double t, QPointF origin);

    // Each particle's four numbers in 0..1, drawn in order from the seeded generator.
    [[nodiscard]] static const std::vector<std::array<double, 4>> &parts();
    [[nodiscard]] std::vector<Piece> pieces() const;
    void paint(QPainter &painter) const;

    [[nodiscard]] double t() const { return m_t; }
    [[nodiscard]] QPointF origin() const { return m_origin; }

private:
    double m_t;
    QPointF m_origin;
};

} // namespace ivra::kit
