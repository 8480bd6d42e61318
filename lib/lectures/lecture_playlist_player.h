#pragma once

#include "engine/lecture_player_context.h"

#include <core/clock.h>
#include <ui_kit/kit/colors.h>

#include <QColor>
#include <QStringList>
#include <QWidget>

class QLabel;
class QSlider;

namespace ivra::kit {
class SpinnerAnimation;
}
namespace ivra::ui {
class AppLifecycle;
}

namespace ivra::lectures {

class LecturePlayerEngine;

// The card's inputs, with the lecture page's values as defaults.
struct LecturePlayerInputs {
    QStringList audioUrls;
    QString title;
    int totalSeconds = 0;
    int chunkSeconds = 180;
    int height = 115;
    QColor backgroundColor = Qt::white;
    QColor accentColor = kit::kNavy;
    QColor textColor = kit::kInk;
    double borderRadius = 18;
};

// The lecture's audio card: title and time, −10 / play-pause / +10, the slider, or the error
// row with its refresh button. Pauses when the app goes to the background and pauses and
// rewinds when another full page covers its page (sheets and dialogs do not count).
class LecturePlaylistPlayer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRouteWatchMs = 250;

    // context: the engine's player, cache folder, source and time; lifecycle tells when the app
    // goes to the background.
    LecturePlaylistPlayer(
        LecturePlayerInputs inputs, LecturePlayerContext context, ui::AppLifecycle &lifecycle, QWidget *parent);
    ~LecturePlaylistPlayer() override;

    // A changed URL list (the recording document changed).
    void setAudioUrls(const QStringList &urls);
    [[nodiscard]] LecturePlayerEngine &engine() { return *m_engine; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    class RoundButton;

    void build();
    void refresh();
    void applyDirection();
    void watchRoute();

    LecturePlayerInputs m_inputs;
    LecturePlayerEngine *m_engine;
    QWidget *m_controls;
    QWidget *m_errorRow;
    QLabel *m_title;
    QLabel *m_time;
    QLabel *m_errorText;
    RoundButton *m_playButton;
    QSlider *m_slider;
    Timer m_routeWatcher;
    bool m_routeWasCurrent = true;
};

} // namespace ivra::lectures
