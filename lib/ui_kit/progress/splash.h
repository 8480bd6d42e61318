#pragma once

#include "splash_timeline.h"

#include <QImage>
#include <QWidget>

namespace ivra::ui {
class Ticker;
}

namespace ivra::kit {

// The animated launch screen. All splashes share one timeline that starts with the first one
// built and never restarts, so a splash built later continues the entrance (or only breathes
// once it is over). It never removes itself; the router replaces it.
class IvraSplash final : public QWidget {
    Q_OBJECT
public:
    explicit IvraSplash(QWidget *parent = nullptr);

    // Starts decoding the logo for the first splash, so that it overlaps the app's start.
    static void beginReadingLogo();

    // Milliseconds since the first splash was built.
    [[nodiscard]] static qint64 timelineMs();
    // Forgets the shared start, for a run that begins afresh (tests).
    static void restartTimeline();

    [[nodiscard]] SplashFrame frame() const { return SplashTimeline::at(double(timelineMs())); }
    [[nodiscard]] QString tagline() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ui::Ticker *m_ticker;
    QImage m_logo;
};

} // namespace ivra::kit
