#include "qt_media.h"

#include "qt_audio_player.h"
#include "qt_audio_recorder.h"
#include "qt_camera.h"
#include "qt_file_picker.h"
#include "qt_image_picker.h"
#include "qt_playlist_player.h"
#include "qt_video_player.h"

namespace ivra::media {

QtMedia::QtMedia()
{
    m_camera = std::make_unique<QtCamera>();
    m_imagePicker = std::make_unique<QtImagePicker>(m_camera.get());
    m_filePicker = std::make_unique<QtFilePicker>();
}

AudioPlayer *QtMedia::createAudioPlayer(QObject *parent)
{
    return new QtAudioPlayer(parent);
}

VideoPlayer *QtMedia::createVideoPlayer(QWidget *parent)
{
    return new QtVideoPlayer(parent);
}

AudioRecorder *QtMedia::createAudioRecorder(QObject *parent)
{
    return new QtAudioRecorder(parent);
}

PlaylistPlayer *QtMedia::createPlaylistPlayer(QObject *parent)
{
    return new QtPlaylistPlayer(parent);
}

} // namespace ivra::media
