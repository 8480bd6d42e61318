#include "fake_media.h"

namespace ivra::media {

FakeMedia::FakeMedia()
{
    m_camera = std::make_unique<FakeCamera>();
    m_imagePicker = std::make_unique<FakeImagePicker>();
    m_filePicker = std::make_unique<FakeFilePicker>();
}

AudioPlayer *FakeMedia::createAudioPlayer(QObject *parent)
{
    auto *player = new FakeAudioPlayer(m_audioDuration, parent);
    m_audioPlayers << player;
    return player;
}

VideoPlayer *FakeMedia::createVideoPlayer(QWidget *parent)
{
    auto *player = new FakeVideoPlayer(parent);
    m_videoPlayers << player;
    return player;
}

} // namespace ivra::media
