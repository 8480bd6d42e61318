#pragma once

#include "scene_sprite.h"
#include "scene_view.h"

#include <QStringList>

#include <array>
#include <functional>

namespace ivra::ui {
class AnimationController;
class Haptics;
} // namespace ivra::ui

namespace ivra::onboarding {

// The plan assembling itself: a ring filling to 100 % over 4.6 s with the analysis line under
// it and the four plan items ticking off one by one, then a check, confetti and onDone.
class PlanLab final : public SceneView {
    Q_OBJECT
public:
    static constexpr int kFillMs = 4600;
    static constexpr int kConfettiMs = 1800;

    PlanLab(QWidget *parent, ui::Haptics &haptics, QStringList items, QStringList lines, std::function<void()> onDone);

    // The status line showing now.
    [[nodiscard]] QString statusLine() const;
    [[nodiscard]] bool itemDone(int item) const;
    [[nodiscard]] ui::AnimationController *fill() const { return m_c; }

protected:
    void paintScene(QPainter &p) override;

private:
    void finished();
    void paintRing(QPainter &p, double progress);

    ui::Haptics &m_haptics;
    QStringList m_items;
    QStringList m_lines;
    std::function<void()> m_onDone;
    ui::AnimationController *m_c;
    ui::AnimationController *m_confetti;
    ui::AnimationController *m_check;
    ui::AnimationController *m_lineFade;
    std::array<ui::AnimationController *, 4> m_ticks {};
    QString m_line;
    QString m_previousLine;
    SceneSprite m_track;
};

} // namespace ivra::onboarding
