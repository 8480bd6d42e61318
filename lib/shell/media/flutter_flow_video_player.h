#pragma once

#include <core/clock.h>
#include <core/subscription.h>

#include <ui/navigation/route_aware.h>

#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;

namespace ivra::media {
class Media;
class VideoPlayer;
} // namespace ivra::media

namespace ivra::shell {

struct FlutterFlowVideoPlayerParams {
    QString path; // the video file among the app's assets
    std::optional<double> width; // default: the screen's width
    std::optional<double> height; // default: width over the video's aspect ratio (16/9 until known)
    bool autoPlay = false;
};

// Plays a video with on-screen controls. Shows a ripple spinner above "Loading" until the
// video is ready and "Error playing video" when it cannot be played. Only one video of the app
// plays at a time: starting one pauses the others. Covering the page or muting its tickers
// pauses playback; uncovering resumes it with autoplay.
class FlutterFlowVideoPlayer final : public QWidget, public ui::RouteAware {
    Q_OBJECT
public:
    static constexpr double kDefaultAspectRatio = 16.0 / 9.0;
    static constexpr int kMuteCheckMs = 250;

    // The player comes from media.
    FlutterFlowVideoPlayer(FlutterFlowVideoPlayerParams params, media::Media &media, QWidget *parent);
    ~FlutterFlowVideoPlayer() override;

    [[nodiscard]] media::VideoPlayer *player() const { return m_player; }
    // A new width for a page whose column changes with the window; the height follows it
    // unless it was given.
    void setWidth(double width);

    void didPushNext() override;
    void didPopNext() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void onInitialized();
    void onError(const QString &description);
    void onPlayingChanged(bool playing);
    void checkTickerMode();
    void updateSize();

    FlutterFlowVideoPlayerParams m_params;
    QStackedLayout *m_pages;
    QWidget *m_loading;
    QWidget *m_error;
    media::VideoPlayer *m_player;
    Subscription m_routeSubscription;
    Timer m_muteCheck;
};

} // namespace ivra::shell
