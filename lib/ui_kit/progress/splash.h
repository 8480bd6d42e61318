#pragma once

#include "splash_timeline.h"

#include <QImage>
#include <QWidget>

namespace ivra {
class Clock;
}
namespace ivra::ui {
class Ticker;
}

namespace ivra::kit {

// The animated launch screen. All splashes share one timeline that starts with the first one
// built and never restarts, so a splash built later continues the entrance (or only breathes
// once it is over); the timeline runs on the clock each is given. It never removes itself; the
// router replaces it.
class IvraSplash final : public QWidget {
    Q_OBJECT
public:
    IvraSplash(QWidget *parent, const Clock &clock);

    // Starts decoding the logo for the first splash, so that it overlaps the app's start.
    static void beginReadingLogo();

    // Milliseconds since the first splash was built, on clock.
    [[nodiscard]] static qint64 timelineMs(const Clock &clock);
    // Forgets the shared start, for a run that begins afresh (tests).
    static void restartTimeline();

    [[nodiscard]] SplashFrame frame() const { return SplashTimeline::at(double(timelineMs(m_clock))); }
    [[nodiscard]] QString tagline() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Clock &m_clock;
    ui::Ticker *m_ticker;
    QImage m_logo;
};

} // namespace ivra::kit
