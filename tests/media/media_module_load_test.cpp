#include <media/audio_media.h>
#include <media/audio_recorder.h>
#include <media/media_backend.h>
#include <media/playlist_player.h>

#include <QObject>

#include <gtest/gtest.h>

namespace ivra::media {
namespace {

// Linked as the app is: the first player loads the module that lies beside the app's module, and
// what it makes is the Qt implementation, not the stand-in for a missing module.
TEST(MediaModuleLoad, TheFirstPlayerLoadsTheModuleBesideTheApp)
{
    QObject owner;
    PlaylistPlayer *player = moduleAudioMedia().createPlaylistPlayer(&owner);
    ASSERT_NE(mediaBackend(), nullptr) << mediaUnavailableReason().toStdString();
    EXPECT_TRUE(mediaUnavailableReason().isEmpty());
    EXPECT_STREQ(player->metaObject()->className(), "ivra::media::QtPlaylistPlayer");
    EXPECT_STREQ(
        moduleAudioMedia().createAudioRecorder(&owner)->metaObject()->className(), "ivra::media::QtAudioRecorder");
}

} // namespace
} // namespace ivra::media
