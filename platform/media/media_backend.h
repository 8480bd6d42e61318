#pragma once

#include <QString>

#include <memory>

class QObject;
class QWidget;

namespace ivra::media {

class AudioPlayer;
class AudioRecorder;
class Camera;
class PlaylistPlayer;
class VideoPlayer;

// The players, the recorder, the camera and the device checks on Qt Multimedia. Qt Multimedia
// maps about twenty shared libraries (the sound server's client, decoders, codecs) that no start
// of the app needs, so these live in a module of their own (libIvraMedia.so beside the app's
// module), loaded when a player, a recorder, a camera or a device check is first asked for.
class MediaBackend {
public:
    virtual ~MediaBackend() = default;
    MediaBackend(const MediaBackend &) = delete;
    MediaBackend &operator=(const MediaBackend &) = delete;

    // A new player or recorder, owned by parent.
    [[nodiscard]] virtual AudioPlayer *createAudioPlayer(QObject *parent) = 0;
    [[nodiscard]] virtual AudioRecorder *createAudioRecorder(QObject *parent) = 0;
    [[nodiscard]] virtual PlaylistPlayer *createPlaylistPlayer(QObject *parent) = 0;
    [[nodiscard]] virtual VideoPlayer *createVideoPlayer(QWidget *parent) = 0;
    [[nodiscard]] virtual Camera &camera() = 0;
    // Whether the machine has a microphone, a camera.
    [[nodiscard]] virtual bool hasAudioInput() const = 0;
    [[nodiscard]] virtual bool hasVideoInput() const = 0;

protected:
    MediaBackend() = default;
};

using MediaBackendMaker = std::unique_ptr<MediaBackend> (*)();

// The process's backend, made on the first call: the linked one (linkMediaBackend), else the
// module's. Null when the module cannot be loaded; mediaUnavailableReason() then says why (and
// the log once), and the callers hand out stand-ins that fail with that reason.
[[nodiscard]] MediaBackend *mediaBackend();
[[nodiscard]] QString mediaUnavailableReason();

// The backend in the module at path, or the loader's reason why not.
struct LoadedBackend {
    std::unique_ptr<MediaBackend> backend;
    QString error;
};
[[nodiscard]] LoadedBackend loadMediaBackend(const QString &modulePath);

// The implementations themselves: in the module, or linked into a binary (a test, a bench) that
// names them with linkMediaBackend before the first call to mediaBackend().
[[nodiscard]] std::unique_ptr<MediaBackend> makeQtMediaBackend();
void linkMediaBackend(MediaBackendMaker maker);

} // namespace ivra::media

// The module's one entry point, looked up by name.
extern "C" ivra::media::MediaBackendMaker ivraMediaBackendMaker();
