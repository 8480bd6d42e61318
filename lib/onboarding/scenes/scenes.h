#pragma once

#include <onboarding/flow/onboarding_steps.h>

#include <QList>
#include <QPainterPath>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace ivra {
class Clock;
}
namespace ivra::ui {
class Haptics;
}

// The onboarding's animated pictures. Each is a widget drawn in the 360 × 320 design box that
// starts its clocks when made; the page makes a new one on every step change.
namespace ivra::onboarding::scenes {

[[nodiscard]] QWidget *welcome(QWidget *parent);
// Where the welcome scene's hub, four chips, grade and badge can stand (swaying and breathing
// included), in that order, in design units and with the interface language's texts.
[[nodiscard]] QList<QPainterPath> welcomePartShapes();
[[nodiscard]] QWidget *memoryChart(QWidget *parent);
// Five statement cards; onSwipe after each decision (card, yes), onDone after the last. Each
// decision is felt with haptics; a throw's speed is timed on clock.
[[nodiscard]] QWidget *swipeDeck(QWidget *parent, ui::Haptics &haptics, const Clock &clock,
    std::function<void(int, bool)> onSwipe, std::function<void()> onDone);
[[nodiscard]] QWidget *tutorDemo(QWidget *parent);
[[nodiscard]] QWidget *snapDemo(QWidget *parent);
[[nodiscard]] QWidget *recordDemo(QWidget *parent);
[[nodiscard]] QWidget *studyDemo(QWidget *parent);
[[nodiscard]] QWidget *notifyDemo(QWidget *parent, QString displayName);
// The four plan items and the three analysis lines; onDone once the fill has completed, which
// is felt with haptics.
[[nodiscard]] QWidget *planLab(
    QWidget *parent, ui::Haptics &haptics, QStringList items, QStringList lines, std::function<void()> onDone);
[[nodiscard]] QWidget *reviews(QWidget *parent);
[[nodiscard]] QWidget *emojiBadge(QWidget *parent, QString emoji, Motion motion);

} // namespace ivra::onboarding::scenes
