/*
 * Checks the scripted media services: which objects the application reaches, how the pickers use
 * up their queue, and how the camera and the players move through their states. Results that would
 * come from a user or a device are put in beforehand, or triggered by calls such as finishLoading
 * and fail. Audio position follows the virtual clock, so a test advances time and reads the
 * position; video is checked by its loading and playing flags alone.
 */
#include "ui/navigation/ui_test_support.h"

#include <media/fake_media.h>

#include <core/clock.h>

#include <support/virtual_time.h>

#include <QCoreApplication>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace ivra::media {
namespace {

// The fakes answer without waiting, so the result is there at once.
using ivra::test::resultNow;

TEST(FakeMediaTest, InstalledFakesAreWhatTheAppReaches)
{
    ScopedFakeMedia fakes;
    // Addresses are compared, so media() must return the very objects the test scripts, not equal
    // copies.
    EXPECT_EQ(&media().imagePicker(), &fakes->fakeImagePicker());
    EXPECT_EQ(&media().filePicker(), &fakes->fakeFilePicker());
    EXPECT_EQ(&media().camera(), &fakes->fakeCamera());
    QObject owner;
    AudioPlayer *player = media().createAudioPlayer(&owner);
    ASSERT_EQ(fakes->audioPlayers().size(), 1);
    EXPECT_EQ(fakes->audioPlayers().constFirst(), player);
}

TEST(FakeMediaTest, PickersHandOutTheScriptInTurnThenReportDismissed)
{
    FakeImagePicker images;
    images.picks().enqueue(PickedFile { QStringLiteral("IMG_1.jpg"), {}, QByteArray("jpeg") });
    // An error may be queued like a file. Pictures and videos draw from this one queue, so this
    // entry answers the pickVideo call below.
    images.picks().enqueue(Error { QStringLiteral("unavailable"), QStringLiteral("no camera"), {} });

    const auto first = resultNow(images.pickImage(ImageSource::Gallery, { .maxWidth = 1600, .imageQuality = 85 }));
    ASSERT_TRUE(first.ok() && first.value());
    EXPECT_EQ(first.value()->name, QStringLiteral("IMG_1.jpg"));
    const auto second = resultNow(images.pickVideo(ImageSource::Camera));
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().code, QStringLiteral("unavailable"));
    const auto third = resultNow(images.pickImage(ImageSource::Camera, {}));
    ASSERT_TRUE(third.ok());
    // With the queue used up the call still succeeds but carries no file, which is how a dismissed
    // picker differs from a failed one.
    EXPECT_FALSE(third.value().has_value());

    // The failed and the dismissed request are recorded as well, in call order. The assertion
    // guards the indexing that follows.
    ASSERT_EQ(images.requests().size(), 3u);
    EXPECT_EQ(images.requests()[0].options.maxWidth, 1600);
    EXPECT_EQ(images.requests()[0].options.imageQuality, 85);
    EXPECT_TRUE(images.requests()[1].video);
    EXPECT_EQ(images.requests()[1].source, ImageSource::Camera);

    FakeFilePicker files;
    files.picks().enqueue(PickedFile { QStringLiteral("notes.pdf"), {}, QByteArray("%PDF") });
    EXPECT_EQ(resultNow(files.pickFile({ QStringLiteral("pdf") })).value()->name, QStringLiteral("notes.pdf"));
    EXPECT_FALSE(resultNow(files.pickFile({})).value().has_value());
    EXPECT_EQ(files.requests(), (std::vector<QStringList> { { QStringLiteral("pdf") }, {} }));
}

TEST(FakeMediaTest, CameraStartsShowsAndPhotographsItsScript)
{
    FakeCamera camera;
    camera.script().image = QImage(320, 200, QImage::Format_RGB32);
    camera.script().image.fill(Qt::blue);
    ASSERT_EQ(camera.availableCameras().size(), 1);

    QWidget owner;
    CameraController *controller = camera.open(camera.availableCameras().constFirst(), &owner);
    // A picture asked for before initialize has succeeded gives an error.
    EXPECT_EQ(resultNow(controller->takePicture()).error().code, QStringLiteral("camera-error"));
    ASSERT_TRUE(resultNow(controller->initialize()).ok());
    EXPECT_TRUE(controller->isInitialized());
    // The preview becomes a child of the given widget, so Qt deletes it together with that parent.
    EXPECT_EQ(controller->createPreview(&owner)->parentWidget(), &owner);

    const Result<QByteArray> photo = resultNow(controller->takePicture());
    ASSERT_TRUE(photo.ok());
    const QImage decoded = QImage::fromData(*photo, "JPEG");
    EXPECT_EQ(decoded.size(), QSize(320, 200));
    // JPEG is lossy, so the blue channel is tested against a threshold instead of the exact 255.
    EXPECT_GT(qBlue(decoded.pixel(10, 10)), 200);

    // The script belongs to the camera, so an error set now reaches the controller opened next.
    camera.script().initializeError = Error { QStringLiteral("camera-error"), QStringLiteral("busy"), {} };
    CameraController *failing = camera.open(camera.availableCameras().constFirst(), &owner);
    EXPECT_EQ(resultNow(failing->initialize()).error().message, QStringLiteral("busy"));
    EXPECT_FALSE(failing->isInitialized());
}

TEST(FakeMediaTest, AudioPlaysInVirtualTimeToItsEnd)
{
    // Comes before the player so that the player runs on virtual time from its first call.
    ScopedFakeClock clock;
    QObject owner;
    // A duration given here lets setSource finish loading at once, which is why the state is
    // already Paused below.
    FakeAudioPlayer player(5000, &owner);
    QSignalSpy completed(&player, &AudioPlayer::completed);
    QSignalSpy positions(&player, &AudioPlayer::positionChanged);

    player.setSource(QUrl(QStringLiteral("https://example.invalid/a.mp3")));
    EXPECT_EQ(player.state(), PlaybackState::Paused);
    EXPECT_EQ(player.duration(), 5000);
    player.play();
    clock->advance(1500);
    EXPECT_EQ(player.position(), 1500);
    player.pause();
    clock->advance(10'000);
    // The ten seconds that pass during the pause do not move the position.
    EXPECT_EQ(player.position(), 1500);
    player.seek(4000);
    player.play();
    // From 4000, 999 ms reaches 4999, one short of the end; the next millisecond makes 5000 and
    // completes playback.
    clock->advance(999);
    EXPECT_EQ(completed.size(), 0);
    clock->advance(1);
    EXPECT_EQ(completed.size(), 1);
    EXPECT_EQ(player.state(), PlaybackState::Completed);
    // The last reported position is the full duration, so a progress bar fed by this signal ends
    // full.
    EXPECT_EQ(positions.last().at(0).toLongLong(), 5000);

    // Playing again starts over.
    player.play();
    EXPECT_EQ(player.position(), 0);
    EXPECT_TRUE(player.isPlaying());
}

TEST(FakeMediaTest, AudioWaitsForItsLoadAndReportsFailures)
{
    ScopedFakeClock clock;
    QObject owner;
    // Without a duration the player stays in Loading until finishLoading supplies one.
    FakeAudioPlayer player(std::nullopt, &owner);
    QSignalSpy errors(&player, &AudioPlayer::errorOccurred);

    player.setSource(QUrl::fromLocalFile(QStringLiteral("/tmp/a.wav")));
    EXPECT_EQ(player.state(), PlaybackState::Loading);
    player.play(); // remembered until loaded
    clock->advance(1000);
    // Time spent loading does not count as playing, even though play was already asked for.
    EXPECT_EQ(player.position(), 0);
    player.finishLoading(3000);
    // No second play call is needed: the earlier one takes effect when loading finishes, and
    // position counts from there.
    EXPECT_TRUE(player.isPlaying());
    clock->advance(1000);
    EXPECT_EQ(player.position(), 1000);

    player.fail(Error { QStringLiteral("network-error"), QStringLiteral("gone"), {} });
    EXPECT_EQ(player.state(), PlaybackState::Idle);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.constFirst().at(0).value<Error>().code, QStringLiteral("network-error"));
}

TEST(FakeMediaTest, VideoPlaysOnlyOnceLoaded)
{
    QWidget owner;
    FakeVideoPlayer player(&owner);
    QSignalSpy playing(&player, &VideoPlayer::playingChanged);
    QSignalSpy errors(&player, &VideoPlayer::errorOccurred);

    player.setSource(QUrl::fromLocalFile(QStringLiteral("/assets/intro.mp4")));
    player.play();
    // Unlike the audio player, this one does not remember a play made before loading, so play has
    // to be called again afterwards.
    EXPECT_FALSE(player.isPlaying());
    player.finishLoading(4.0 / 3.0);
    EXPECT_TRUE(player.isInitialized());
    EXPECT_DOUBLE_EQ(*player.aspectRatio(), 4.0 / 3.0);
    player.play();
    EXPECT_TRUE(player.isPlaying());
    player.fail(QStringLiteral("decoder missing"));
    EXPECT_FALSE(player.isPlaying());
    // One change for the start and one for the failure; the early play that had no effect emits
    // nothing.
    EXPECT_EQ(playing.size(), 2);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors.constFirst().at(0).toString(), QStringLiteral("decoder missing"));
}

} // namespace
} // namespace ivra::media
