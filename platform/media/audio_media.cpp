/*
 * Connects the audio interface to the media backend and holds the installed set. Callers reach
 * that set through audioMedia(), and each create call of the Qt set asks for the backend anew.
 * Without a backend the caller still gets an object, never null, so it can connect to it as usual.
 */
#include "audio_media.h"

#include "media_backend.h"
#include "unavailable_audio.h"

#include <core/service_slot.h>

namespace ivra::media {

namespace {

// The media module's players and recorder, or stand-ins that say why there are none.
class QtAudioMedia final : public AudioMedia {
public:
    AudioPlayer *createAudioPlayer(QObject *parent) override
    {
        if (MediaBackend *backend = mediaBackend())
            return backend->createAudioPlayer(parent);
        // The reason is asked for only once the backend turned out to be missing.
        return new UnavailableAudioPlayer(mediaUnavailableReason(), parent);
    }
    AudioRecorder *createAudioRecorder(QObject *parent) override
    {
        if (MediaBackend *backend = mediaBackend())
            return backend->createAudioRecorder(parent);
        return new UnavailableAudioRecorder(mediaUnavailableReason(), parent);
    }
    PlaylistPlayer *createPlaylistPlayer(QObject *parent) override
    {
        if (MediaBackend *backend = mediaBackend())
            return backend->createPlaylistPlayer(parent);
        return new UnavailablePlaylistPlayer(mediaUnavailableReason(), parent);
    }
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

AudioMedia &moduleAudioMedia()
{
    // Built on first use and apart from the slot, so installAudioMedia() doesn't change what this
    // returns.
    static QtAudioMedia media;
    return media;
}

} // namespace ivra::media
