#pragma once

#include "audio_player.h"
#include "audio_recorder.h"
#include "camera.h"
#include "camera_controller.h"
#include "file_picker.h"
#include "image_picker.h"
#include "playlist_player.h"
#include "video_player.h"

#include <memory>

namespace ivra::media {

// The media services the app talks to; app code reaches them only through media().
class Media {
public:
    virtual ~Media();
    Media(const Media &) = delete;
    Media &operator=(const Media &) = delete;

    [[nodiscard]] ImagePicker &imagePicker() { return *m_imagePicker; }
    [[nodiscard]] FilePicker &filePicker() { return *m_filePicker; }
    [[nodiscard]] Camera &camera() { return *m_camera; }
    // A new player, owned by parent.
    [[nodiscard]] virtual AudioPlayer *createAudioPlayer(QObject *parent) = 0;
    [[nodiscard]] virtual VideoPlayer *createVideoPlayer(QWidget *parent) = 0;
    // A new recorder of the default input device, owned by parent.
    [[nodiscard]] virtual AudioRecorder *createAudioRecorder(QObject *parent) = 0;
    [[nodiscard]] virtual PlaylistPlayer *createPlaylistPlayer(QObject *parent) = 0;

protected:
    Media() = default;

    // The camera first: the image picker may use it.
    std::unique_ptr<Camera> m_camera;
    std::unique_ptr<ImagePicker> m_imagePicker;
    std::unique_ptr<FilePicker> m_filePicker;
};

class FakeMedia;

// The installed set: the Qt implementations unless a test installed fakes. The set is
// released when the application object goes.
[[nodiscard]] Media &media();
// Replaces the installed set (nullptr: back to the Qt implementations on next use).
void installMedia(std::unique_ptr<Media> replacement);
// Installs a fresh set of fakes and returns it for scripting.
FakeMedia &installFakes();

} // namespace ivra::media
