#include "audio_media.h"

#include "qt_audio_player.h"
#include "qt_audio_recorder.h"
#include "qt_playlist_player.h"

#include <core/service_slot.h>

namespace ivra::media {

namespace {

class QtAudioMedia final : public AudioMedia {
public:
    AudioPlayer *createAudioPlayer(QObject *parent) override { return new QtAudioPlayer(parent); }
    AudioRecorder *createAudioRecorder(QObject *parent) override { return new QtAudioRecorder(parent); }
    PlaylistPlayer *createPlaylistPlayer(QObject *parent) override { return new QtPlaylistPlayer(parent); }
};

using Installed = ServiceSlot<AudioMedia, QtAudioMedia>;

} // namespace

AudioMedia::~AudioMedia() = default;

AudioMedia &audioMedia()
{
    return Installed::get();
}

void installAudioMedia(std::unique_ptr<AudioMedia> replacement)
{
    Installed::install(std::move(replacement));
}

} // namespace ivra::media
