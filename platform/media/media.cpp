/*
 * Holds the process's installed media services and swaps them for a replacement or for fakes. Both
 * ways of installing also register an audio adapter, so audio code without widgets reaches the
 * same set.
 */
#include "media.h"

#include "audio_media.h"
#include "fake_media.h"
#include "qt_media.h"

#include <core/service_slot.h>

namespace ivra::media {

namespace {
using Installed = ServiceSlot<Media, QtMedia>;

// The installed set's audio services, for the code that builds without widgets.
class InstalledAudio final : public AudioMedia {
public:
    // Looks up media() on each call instead of keeping a reference, so the adapter follows a later
    // replacement.
    AudioPlayer *createAudioPlayer(QObject *parent) override { return media().createAudioPlayer(parent); }
    AudioRecorder *createAudioRecorder(QObject *parent) override { return media().createAudioRecorder(parent); }
    PlaylistPlayer *createPlaylistPlayer(QObject *parent) override { return media().createPlaylistPlayer(parent); }
};
} // namespace

Media::~Media() = default;

Media &media()
{
    return Installed::get();
}

void installMedia(std::unique_ptr<Media> replacement)
{
    Installed::install(std::move(replacement));
    installAudioMedia(std::make_unique<InstalledAudio>());
}

FakeMedia &installFakes()
{
    installAudioMedia(std::make_unique<InstalledAudio>());
    return Installed::installNew<FakeMedia>();
}

} // namespace ivra::media
