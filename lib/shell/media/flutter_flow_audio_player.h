#pragma once

#include "media_style.h"

#include <i18n/text_style.h>

#include <core/subscription.h>

#include <ui/navigation/route_aware.h>

#include <QFrame>
#include <QUrl>

class QLabel;
class QSlider;
class QToolButton;

namespace ivra::media {
class AudioPlayer;
class Media;
} // namespace ivra::media

namespace ivra::shell {

struct FlutterFlowAudioPlayerParams {
    QUrl audio; // a local file or a remote URL
    QString trackId; // names the track in the audio's metadata, beside its title
    QString title;
    i18n::IvraTextStyle titleTextStyle;
    i18n::IvraTextStyle playbackDurationTextStyle;
    QColor fillColor = Qt::white;
    QColor playbackButtonColor = Qt::black;
    QColor activeTrackColor = Qt::black;
    QColor inactiveTrackColor = kAudioInactiveTrack;
};

// One audio source in a card: the title, "position/duration", a play/pause button and a seek
// bar. Each card has a player of its own from media, released with the card; a page pushed over
// the card's page pauses it.
class FlutterFlowAudioPlayer final : public QFrame, public ui::RouteAware {
    Q_OBJECT
public:
    static constexpr int kIconSize = 34;
    static constexpr int kTrackHeight = 6;
    static constexpr int kTrackRadius = 2;
    static constexpr int kOverlayRadius = 12;
    static constexpr int kIdLength = 8;

    FlutterFlowAudioPlayer(FlutterFlowAudioPlayerParams params, media::Media &media, QWidget *parent);

    // Reopens the player with another source; the same source changes nothing.
    void setAudio(const QUrl &audio, const QString &title);

    [[nodiscard]] media::AudioPlayer *player() const { return m_player; }
    [[nodiscard]] const QString &trackId() const { return m_params.trackId; }
    [[nodiscard]] QString title() const { return m_params.title; }
    // The random name the player was opened under.
    [[nodiscard]] QString playerId() const { return m_playerId; }

    // Position and duration as minutes within the hour and seconds: "01:05/03:20".
    [[nodiscard]] static QString timeText(qint64 positionMs, qint64 durationMs);

    void didPushNext() override;

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void styleSlider();
    void openPlayer();
    void refreshButton();
    void refreshTime();

    FlutterFlowAudioPlayerParams m_params;
    media::Media &m_media;
    QString m_playerId;
    media::AudioPlayer *m_player = nullptr;
    QLabel *m_title;
    QLabel *m_time;
    QToolButton *m_button;
    QSlider *m_slider;
    Subscription m_routeSubscription;
};

} // namespace ivra::shell
