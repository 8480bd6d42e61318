#pragma once

#include <ui/animation/entrance_effect.h>

#include <QPointF>

#include <vector>

class QWidget;

namespace ivra::shell {

// One part of a page-load animation: a fade, move, scale or rotation (in turns) from one value
// to another with its own delay, duration and curve.
struct PageLoadEffect {
    enum class Kind { Fade, Move, Scale, Rotate };
    Kind kind = Kind::Fade;
    QPointF from; // x alone for fade, scale and rotate
    QPointF to;
    ui::Motion motion;

    [[nodiscard]] static PageLoadEffect fade(double from, double to, ui::Motion motion);
    [[nodiscard]] static PageLoadEffect move(QPointF from, QPointF to, ui::Motion motion);
    [[nodiscard]] static PageLoadEffect scale(double from, double to, ui::Motion motion);
    [[nodiscard]] static PageLoadEffect rotate(double fromTurns, double toTurns, ui::Motion motion);

    // The same part played backwards over a timeline totalMs long: it ends where it started.
    [[nodiscard]] PageLoadEffect mirrored(int totalMs) const;
};

// A page's animation of one widget, with how it repeats.
struct AnimationInfo {
    std::vector<PageLoadEffect> effects;
    bool loop = false; // plays again and again
    bool reverse = false; // looping: back and forth; else plays backwards once at the end
};

// Plays the effects on the widget when it is first shown (at once when it already is). The
// widget owns the animation; its graphics effect is the animation's while it plays.
void animateOnPageLoad(QWidget *widget, const AnimationInfo &info);

} // namespace ivra::shell
