#pragma once

#include "recording_bottomsheet_copy_model.h"

#include <QColor>
#include <QWidget>
#include <ui_kit/kit/colors.h>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::lectures {

struct RecorderOrbStyle {
    int cycleMs = 2400;
    int iconFadeMs = 250;
    double maxSide = 300;
    double minSide = 60;
    double coreShare = 0.36; // of the radius
    QColor glowListening = kit::kDanger;
    QColor glowOther = kit::kPeriwinkle;
    double glowAlpha = 0.32;
    int bars = 44;
    double barWidth = 3.2;
    QColor barColor = kit::kGold;
    double barAlpha = 0.8;
    QColor arcColor = kit::kGold;
    double iconShare = 0.2; // of the side
};

inline const RecorderOrbStyle kRecorderOrbStyle;

// The core's gradient ends of a phase, top-left to bottom-right.
[[nodiscard]] std::pair<QColor, QColor> orbCoreColors(RecordingPhase phase);
[[nodiscard]] uint orbIcon(RecordingPhase phase);

// The recorder's animated orb: a glow, the phase's rings or bars, the core and the phase icon,
// which cross-fades when the phase changes. One value t runs from 0 to 1 every cycle.
class RecorderOrb final : public QWidget {
    Q_OBJECT
public:
    RecorderOrb(QWidget *parent, const RecorderOrbStyle &st);
    RecorderOrb(QWidget *parent, RecorderOrbStyle &&st) = delete;

    void setPhase(RecordingPhase phase);
    [[nodiscard]] RecordingPhase phase() const { return m_phase; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void paintRings(QPainter &p, double radius, double core, double t) const;
    void paintBars(QPainter &p, double core, double t) const;

    const RecorderOrbStyle &m_st;
    RecordingPhase m_phase = RecordingPhase::Idle;
    RecordingPhase m_previousPhase = RecordingPhase::Idle;
    ui::AnimationController *m_cycle;
    ui::AnimationController *m_iconFade;
};

} // namespace ivra::lectures
