#include "qt_media.h"

#include "audio_media.h"
#include "media_backend.h"
#include "qt_file_picker.h"
#include "qt_image_picker.h"
#include "unavailable_video.h"

namespace ivra::media {

namespace {

// The media module's camera, loaded at the first look for one; none without the module.
class ModuleCamera final : public Camera {
public:
    [[nodiscard]] QList<CameraDescription> availableCameras() const override
    {
        // Looked up at each call and not in the constructor, so building QtMedia does not load the
        // module.
        MediaBackend *backend = mediaBackend();
        return backend ? backend->camera().availableCameras() : QList<CameraDescription> {};
    }
    [[nodiscard]] CameraController *open(const CameraDescription &camera, QObject *parent) override
    {
        if (MediaBackend *backend = mediaBackend())
            return backend->camera().open(camera, parent);
        return new UnavailableCameraController(mediaUnavailableReason(), parent);
    }
};

} // namespace

QtMedia::QtMedia()
{
    m_camera = std::make_unique<ModuleCamera>();
    // The image picker keeps a bare pointer to the camera, so the camera is made first and has to
    // outlive it.
    m_imagePicker = std::make_unique<QtImagePicker>(m_camera.get());
    m_filePicker = std::make_unique<QtFilePicker>();
}

AudioPlayer *QtMedia::createAudioPlayer(QObject *parent)
{
    return moduleAudioMedia().createAudioPlayer(parent);
}

VideoPlayer *QtMedia::createVideoPlayer(QWidget *parent)
{
    if (MediaBackend *backend = mediaBackend())
        return backend->createVideoPlayer(parent);
    return new UnavailableVideoPlayer(mediaUnavailableReason(), parent);
}

AudioRecorder *QtMedia::createAudioRecorder(QObject *parent)
{
    return moduleAudioMedia().createAudioRecorder(parent);
}

PlaylistPlayer *QtMedia::createPlaylistPlayer(QObject *parent)
{
    return moduleAudioMedia().createPlaylistPlayer(parent);
}

} // namespace ivra::media
