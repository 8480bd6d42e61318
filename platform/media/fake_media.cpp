/*
 * Builds the fake set of media services and holds the bodies of the fake pickers and the fake
 * camera. The constructor fills the service pointers that the base class hands out, and each
 * create method makes a player or recorder under the given parent and remembers it for the test.
 * The pickers log a request first and then take the next scripted outcome.
 */
#include "fake_media.h"

#include "fake_camera.h"
#include "fake_camera_controller.h"
#include "fake_file_picker.h"
#include "fake_image_picker.h"

namespace ivra::media {

FakeMedia::FakeMedia()
{
    m_camera = std::make_unique<FakeCamera>();
    m_imagePicker = std::make_unique<FakeImagePicker>();
    m_filePicker = std::make_unique<FakeFilePicker>();
}

AudioPlayer *FakeMedia::createAudioPlayer(QObject *parent)
{
    // The duration is read here, so setAudioDuration() affects players made later, not existing
    // ones.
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

AudioRecorder *FakeMedia::createAudioRecorder(QObject *parent)
{
    auto *recorder = new FakeAudioRecorder(parent);
    m_audioRecorders << recorder;
    return recorder;
}

QCoro::Task<Result<std::optional<PickedFile>>> FakeFilePicker::pickFile(QStringList allowedExtensions)
{
    m_requests.push_back(allowedExtensions);
    co_return m_picks.next();
}

QCoro::Task<Result<std::optional<QString>>> FakeFilePicker::choosePath(QStringList allowedExtensions)
{
    m_requests.push_back(allowedExtensions);
    // Draws from the same script as pickFile(), so a path choice uses up one pick, and its request
    // joins the same log.
    const ScriptedPicks::Outcome outcome = m_picks.next();
    if (!outcome)
        co_return outcome.error();
    // A successful outcome without a file means nothing was chosen, which is passed on as an empty
    // path rather than an error.
    if (!*outcome)
        co_return std::optional<QString>();
    co_return std::optional<QString>((*outcome)->path);
}

QCoro::Task<FakeFilePicker::SaveOutcome> FakeFilePicker::pickSavePath(
    QString suggestedName, QStringList allowedExtensions)
{
    m_saveRequests.push_back({ suggestedName, allowedExtensions });
    if (m_saves.empty())
        co_return std::optional<QString>();
    // Moved out before the pop, which destroys the front element.
    SaveOutcome outcome = std::move(m_saves.front());
    m_saves.pop_front();
    co_return outcome;
}

QCoro::Task<Result<std::optional<PickedFile>>> FakeImagePicker::pickImage(ImageSource source, ImagePickOptions options)
{
    m_requests.push_back({ source, false, options });
    co_return m_picks.next();
}

QCoro::Task<Result<std::optional<PickedFile>>> FakeImagePicker::pickVideo(ImageSource source)
{
    m_requests.push_back({ source, true, {} });
    co_return m_picks.next();
}

namespace {

constexpr QSize kDefaultPhotoSize(640, 480);

} // namespace

FakeCamera::FakeCamera()
    : m_cameras { CameraDescription { QStringLiteral("fake-0"), QStringLiteral("Fake camera") } }
    , m_script { QImage(kDefaultPhotoSize, QImage::Format_RGB32), {}, {} }
{
    // A QImage made from a size has uninitialized pixels, so it is filled to give previews and
    // pictures a defined content.
    m_script.image.fill(Qt::gray);
}

CameraController *FakeCamera::open(const CameraDescription &camera, QObject *parent)
{
    Q_UNUSED(camera);
    // The controller takes the script by value, so later script changes reach only controllers
    // opened afterwards.
    return new FakeCameraController(m_script, parent);
}

PlaylistPlayer *FakeMedia::createPlaylistPlayer(QObject *parent)
{
    auto *player = new FakePlaylistPlayer(parent);
    m_playlistPlayers << player;
    return player;
}

} // namespace ivra::media
