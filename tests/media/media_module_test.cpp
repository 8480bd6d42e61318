/*
 * Checks what happens when the media module cannot be loaded. The first test gives the loader a
 * path with no file and then a file that is no library; the second asks the services for players,
 * a recorder and a camera in a binary that has no module. Objects are still handed out, and each
 * reports the loader's reason through its own error signal or result.
 */
#include <media/media_backend.h>
#include <media/qt_media.h>
#include <media/unavailable_audio.h>
#include <media/unavailable_video.h>

#include <support/virtual_time.h>

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ivra::media {
namespace {

using ivra::test::resultNow;
using ivra::test::runWithoutTime;

// Whatever stands at the module's place, the loader says why it has no backend.
TEST(MediaModule, ALoadThatFailsSaysWhy)
{
    QTemporaryDir dir;
    QFile notALibrary(dir.filePath(QStringLiteral("libIvraMedia.so")));
    ASSERT_TRUE(notALibrary.open(QIODevice::WriteOnly));
    // The file exists but has no valid library header, so the system's loader rejects it; this is
    // a different failure from a missing file and has its own message.
    notALibrary.write("not an ELF file");
    notALibrary.close();

    const struct {
        QString path;
        QString says;
    } cases[] = {
        { dir.filePath(QStringLiteral("missing/libIvraMedia.so")), QStringLiteral("the media module is missing (no ") },
        { notALibrary.fileName(), QStringLiteral("the media module did not load (") },
    };
    for (const auto &[path, says] : cases) {
        SCOPED_TRACE(path.toStdString());
        const LoadedBackend loaded = loadMediaBackend(path);
        EXPECT_FALSE(loaded.backend);
        EXPECT_TRUE(loaded.error.startsWith(says)) << loaded.error.toStdString();
        // Both messages must name the path that was tried, since the user needs it to find the
        // fault.
        EXPECT_TRUE(loaded.error.contains(path));
    }
}

// This test binary has no module beside it and links none: the app's services still come, and
// each one fails with the loader's reason instead of crashing.
TEST(MediaModule, WithoutTheModuleEveryServiceFailsWithTheReason)
{
    // The rest of the test means something only without a backend, so it stops here if one was
    // found.
    ASSERT_EQ(mediaBackend(), nullptr);
    const QString reason = mediaUnavailableReason();
    ASSERT_TRUE(reason.contains(QStringLiteral("libIvraMedia.so")));

    QtMedia media;
    QWidget owner;
    AudioPlayer *player = media.createAudioPlayer(&owner);
    // The spy is connected before setSource so that the error cannot be missed.
    QSignalSpy playerErrors(player, &AudioPlayer::errorOccurred);
    player->setSource(QUrl::fromLocalFile(QStringLiteral("/tmp/a.mp3")));
    // The source is kept although it cannot be played.
    EXPECT_EQ(player->source(), QUrl::fromLocalFile(QStringLiteral("/tmp/a.mp3")));

    PlaylistPlayer *playlist = media.createPlaylistPlayer(&owner);
    QSignalSpy playlistErrors(playlist, &PlaylistPlayer::errorOccurred);
    // Starts at index 1, so the error below has to name item 1 and not the first one.
    playlist->setPlaylist({ { QStringLiteral("/tmp/0.wav"), 0, 1500 }, { QStringLiteral("/tmp/1.wav"), 1, {} } }, 1, 0);
    playlist->play();
    // An item without a known duration is listed as 0.
    EXPECT_EQ(playlist->durations(), (QList<qint64> { 1500, 0 }));

    VideoPlayer *video = media.createVideoPlayer(&owner);
    QSignalSpy videoErrors(video, &VideoPlayer::errorOccurred);
    video->setSource(QUrl::fromLocalFile(QStringLiteral("/tmp/a.mp4")));

    // The errors may arrive through the event loop after the calls return, so it is run until the
    // three spies have one. The assertion also keeps first() below from reading an empty list.
    ASSERT_TRUE(
        runWithoutTime([&] { return !playerErrors.isEmpty() && !playlistErrors.isEmpty() && !videoErrors.isEmpty(); }));
    const auto playerError = playerErrors.first().first().value<Error>();
    EXPECT_EQ(playerError.code, codes::kUnavailable);
    EXPECT_EQ(playerError.message, QStringLiteral("Sound is unavailable: ") + reason);
    const auto playlistError = playlistErrors.first().first().value<PlaylistError>();
    EXPECT_EQ(playlistError.index, 1);
    EXPECT_TRUE(playlistError.message.endsWith(reason));
    EXPECT_TRUE(videoErrors.first().first().toString().endsWith(reason));
    // The failure leaves the player idle, not stuck in loading.
    EXPECT_EQ(player->state(), PlaybackState::Idle);

    // The recorder takes the callers' "no microphone" path; the camera list is empty.
    AudioRecorder *recorder = media.createAudioRecorder(&owner);
    // The stream result is reduced to its error so that both answers share one type and one set of
    // checks.
    for (const Result<void> &answer :
        { resultNow(recorder->hasPermission()), Result<void>(resultNow(recorder->startStream({})).error()) }) {
        ASSERT_FALSE(answer.ok());
        EXPECT_EQ(answer.error().code, kNoMicrophone);
        EXPECT_TRUE(answer.error().message.startsWith(QStringLiteral("No microphone: ")));
        EXPECT_TRUE(answer.error().message.endsWith(reason));
    }
    EXPECT_TRUE(media.camera().availableCameras().isEmpty());
    // Opening a camera that is not in the empty list still gives a controller, and the failure
    // appears when it is initialized or used.
    CameraController *camera = media.camera().open({ QStringLiteral("0"), QStringLiteral("Front") }, &owner);
    EXPECT_EQ(resultNow(camera->initialize()).error().code, codes::kUnavailable);
    EXPECT_FALSE(resultNow(camera->takePicture()).ok());
}

} // namespace
} // namespace ivra::media
