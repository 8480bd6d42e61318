/*
 * Tests the whiteboard's audio player on fake media and a fake clock, so that seconds of playback
 * pass without waiting. Bytes are stored to a file, its path is loaded, and play, pause and stop
 * then act on a position that follows the virtual clock. The fake backend decides how a load ends:
 * with a duration, with an error, or not at all until time runs out.
 */
#include "ui/navigation/ui_test_support.h"

#include <whiteboard/api/wb_audio.h>

#include <core/clock.h>
#include <media/fake_media.h>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace ivra::whiteboard {
namespace {

using namespace std::chrono_literals;
using ivra::test::collect;
using ui::test::advance;

mode_t modeOf(const QString &path)
{
    // lstat reports a link as a link, so a link to a regular file would not match S_IFREG. A path
    // that cannot be examined gives 0, which equals neither mode the test expects.
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode : 0;
}

class WbAudioTest : public ::testing::Test {
protected:
    QString storeNow(WbAudio &audio, const QByteArray &bytes)
    {
        std::optional<Result<QString>> out;
        // The result is checked without moving the clock, so a store has to finish within this
        // call. A failed one is recorded and yields an empty path, and the calling test goes on.
        auto task = collect(audio.store(bytes), &out);
        EXPECT_TRUE(out.has_value());
        EXPECT_TRUE(out && out->ok());
        return out && out->ok() ? out->value() : QString();
    }

    ScopedFakeClock m_clock;
    media::ScopedFakeMedia m_media;
    QObject m_owner;
};

// The answers are the student's: owner-only files in a folder only the owner enters, whatever the
// umask.
TEST_F(WbAudioTest, StoredFilesHaveNamesOfTheirOwnAndGoWithThePlayer)
{
    // With a umask of 0 the system strips no permission bits, so the modes seen below are those
    // the player itself asked for. The guard puts the process-wide mask back on every way out.
    const mode_t mask = ::umask(0);
    const auto restore = qScopeGuard([mask] { ::umask(mask); });
    WbAudio *first = createWbAudio(*m_media, *m_clock, &m_owner);
    WbAudio *second = createWbAudio(*m_media, *m_clock, &m_owner);
    // All in one millisecond: the counter keeps the names apart, across players too.
    const QStringList paths { storeNow(*first, "one"), storeNow(*first, "two"), storeNow(*second, "three") };
    static const QRegularExpression name(QStringLiteral("^wb_\\d+_\\d+\\.mp3$"));
    for (const QString &path : paths) {
        EXPECT_TRUE(name.match(QFileInfo(path).fileName()).hasMatch()) << path.toStdString();
        EXPECT_EQ(modeOf(path), S_IFREG | 0600) << path.toStdString();
        EXPECT_EQ(modeOf(QFileInfo(path).absolutePath()), S_IFDIR | 0700) << path.toStdString();
    }
    EXPECT_EQ(QSet<QString>(paths.begin(), paths.end()).size(), 3);
    QFile file(paths[1]);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("two"));

    first->deleteStored();
    EXPECT_FALSE(QFile::exists(paths[0]));
    EXPECT_FALSE(QFile::exists(paths[1]));
    EXPECT_TRUE(QFile::exists(paths[2]));
    delete second;
    EXPECT_FALSE(QFile::exists(paths[2]));
}

TEST_F(WbAudioTest, PlaysALoadedFileToItsEndInAppTime)
{
    m_media->setAudioDuration(3000);
    WbAudio *audio = createWbAudio(*m_media, *m_clock, &m_owner);
    QSignalSpy completed(audio, &WbAudio::completed);
    std::optional<Result<std::optional<std::chrono::milliseconds>>> loaded;
    auto task = collect(audio->load(storeNow(*audio, "mp3")), &loaded);
    ASSERT_TRUE(loaded && loaded->ok());
    EXPECT_EQ(loaded->value(), 3000ms);

    EXPECT_TRUE(audio->play()); // before a single millisecond of sound
    advance(*m_clock, 1000);
    EXPECT_EQ(audio->position(), 1000ms);
    audio->pause();
    // The 3000 ms file stands at 1000 ms, so 5000 ms more would run past its end if a pause let
    // the position go on.
    advance(*m_clock, 5000);
    EXPECT_EQ(completed.count(), 0);
    audio->setVolume(0);
    EXPECT_EQ(m_media->audioPlayers().constFirst()->volume(), 0);
    audio->play();
    advance(*m_clock, 1000);
    audio->stop();
    EXPECT_EQ(audio->position(), 0ms);
    advance(*m_clock, 5000);
    EXPECT_EQ(completed.count(), 0); // a stop is no end

    audio->play();
    advance(*m_clock, 3000);
    EXPECT_EQ(completed.count(), 1);
}

TEST_F(WbAudioTest, LoadFailuresAndLateFailuresReachTheCaller)
{
    // Without a preset duration a load stays pending until the test calls fail or finishLoading on
    // the fake player.
    m_media->setAudioDuration(std::nullopt);
    WbAudio *audio = createWbAudio(*m_media, *m_clock, &m_owner);
    using Loaded = std::optional<Result<std::optional<std::chrono::milliseconds>>>;

    Loaded failed;
    auto failing = collect(audio->load(QStringLiteral("/tmp/a.mp3")), &failed);
    auto *player = m_media->audioPlayers().constFirst().data();
    player->fail(Error { QStringLiteral("format-error"), QStringLiteral("not audio"), {} });
    ui::test::settle();
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->error().code, QStringLiteral("format-error"));

    Loaded stuck;
    auto waiting = collect(audio->load(QStringLiteral("/tmp/b.mp3")), &stuck);
    // One millisecond before the limit the load is still pending and the next one ends it, which
    // pins the time-out to kLoadTimeoutMs exactly.
    advance(*m_clock, WbAudio::kLoadTimeoutMs - 1);
    EXPECT_FALSE(stuck);
    advance(*m_clock, 1);
    ASSERT_TRUE(stuck);
    EXPECT_EQ(stuck->error().code, QStringLiteral("deadline-exceeded"));

    Loaded unknown;
    auto silent = collect(audio->load(QStringLiteral("/tmp/c.mp3")), &unknown);
    // A duration of 0 counts as unknown: the load still succeeds within the next 1500 ms, but its
    // optional holds no value.
    player->finishLoading(0);
    advance(*m_clock, 1500);
    ASSERT_TRUE(unknown && unknown->ok());
    EXPECT_FALSE(unknown->value().has_value());

    Loaded playing;
    auto loading = collect(audio->load(QStringLiteral("/tmp/d.mp3")), &playing);
    player->finishLoading(4000);
    ui::test::settle();
    ASSERT_TRUE(playing && playing->ok());
    QSignalSpy failures(audio, &WbAudio::failed);
    audio->play();
    advance(*m_clock, 500);
    // The load has already returned its result, so this error reaches the caller through the
    // failed signal instead.
    player->fail(Error { QStringLiteral("resource-error"), QStringLiteral("device gone"), {} });
    ASSERT_EQ(failures.count(), 1);
}

} // namespace
} // namespace ivra::whiteboard
