/*
 * Builds the Qt Multimedia players and recorder on request, and holds one camera that lives as
 * long as the backend. Control enters through ivraMediaBackendMaker(), which hands out a pointer
 * to the maker; calling that gives the caller an owned backend to ask for objects. The input
 * checks query the devices on each call, so a microphone plugged in later is noticed.
 */
#include "media_backend.h"

#include "qt_audio_player.h"
#include "qt_audio_recorder.h"
#include "qt_camera.h"
#include "qt_playlist_player.h"
#include "qt_video_player.h"

#include <QAudioDevice>
#include <QCameraDevice>
#include <QMediaDevices>

namespace ivra::media {

namespace {

class QtMediaBackend final : public MediaBackend {
public:
    AudioPlayer *createAudioPlayer(QObject *parent) override { return new QtAudioPlayer(parent); }
    AudioRecorder *createAudioRecorder(QObject *parent) override { return new QtAudioRecorder(parent); }
    PlaylistPlayer *createPlaylistPlayer(QObject *parent) override { return new QtPlaylistPlayer(parent); }
    VideoPlayer *createVideoPlayer(QWidget *parent) override { return new QtVideoPlayer(parent); }
    Camera &camera() override { return m_camera; }
    bool hasAudioInput() const override { return !QMediaDevices::audioInputs().isEmpty(); }
    bool hasVideoInput() const override { return !QMediaDevices::videoInputs().isEmpty(); }

private:
    QtCamera m_camera;
};

} // namespace

std::unique_ptr<MediaBackend> makeQtMediaBackend()
{
    return std::make_unique<QtMediaBackend>();
}

} // namespace ivra::media

ivra::media::MediaBackendMaker ivraMediaBackendMaker()
{
    return &ivra::media::makeQtMediaBackend;
}
