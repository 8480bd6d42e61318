#pragma once

#include "audio_player.h"
#include "audio_recorder.h"
#include "playlist_player.h"

#include <memory>

namespace ivra::media {

// The media services that need no widgets: the players and the recorder. Code built without
// widgets reaches them here; installing a full set (installMedia) points them at that set.
class AudioMedia {
public:
    virtual ~AudioMedia();
    AudioMedia(const AudioMedia &) = delete;
    AudioMedia &operator=(const AudioMedia &) = delete;

    // A new player, owned by parent.
    [[nodiscard]] virtual AudioPlayer *createAudioPlayer(QObject *parent) = 0;
    // A new recorder of the default input device, owned by parent.
    [[nodiscard]] virtual AudioRecorder *createAudioRecorder(QObject *parent) = 0;
    [[nodiscard]] virtual PlaylistPlayer *createPlaylistPlayer(QObject *parent) = 0;

protected:
    AudioMedia() = default;
};

// The installed audio services: the Qt implementations unless another set was installed.
[[nodiscard]] AudioMedia &audioMedia();
// Replaces them (nullptr: back to the Qt implementations on next use).
void installAudioMedia(std::unique_ptr<AudioMedia> replacement);
// The Qt implementations from the media module, or stand-ins that fail with the reason it did
// not load.
[[nodiscard]] AudioMedia &moduleAudioMedia();

} // namespace ivra::media
