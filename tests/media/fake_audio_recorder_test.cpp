/*
 * Drives a recorder on virtual time and compares what a listener receives with what the recorder
 * says it delivered. The fixture starts a stream and gathers its blocks, errors and end through
 * one subscription; a test then advances the clock, changes the recorder, and advances again. Two
 * tests outside the fixture cover scripted failures reached through the installed media services,
 * and the Qt recorder's permission answer on the machine at hand.
 */
#include <media/fake_media.h>
#include <media/qt_audio_recorder.h>

#include <core/clock.h>

#include <support/virtual_time.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace ivra::media {
namespace {

using ivra::test::collect;
using ivra::test::resultNow;

// A started fake with everything it delivers collected.
class FakeRecorderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Result<Stream<QByteArray>> stream = resultNow(recorder.startStream({}));
        ASSERT_TRUE(stream.ok());
        subscription = stream->listen([this](const QByteArray &block) { blocks << block; },
            [this](const Error &error) { errors << error; }, [this] { ended = true; });
    }

    [[nodiscard]] QByteArray heard() const { return blocks.join(); }

    // Declared first so that virtual time is in place before the recorder is built, and is removed
    // only after the recorder is gone.
    ScopedFakeClock fakeClock;
    QObject owner;
    FakeAudioRecorder recorder { &owner };
    Subscription subscription;
    QList<QByteArray> blocks;
    QList<Error> errors;
    bool ended = false;
};

TEST_F(FakeRecorderTest, DeliversABlockEveryTenthOfASecondInOneUnbrokenPattern)
{
    fakeClock->advance(1'000);
    // An assertion rather than an expectation, because front() on an empty list is undefined.
    ASSERT_EQ(blocks.size(), 10);
    EXPECT_EQ(blocks.front().size(), FakeAudioRecorder::kBlockMs * FakeAudioRecorder::kBytesPerMs);
    recorder.setSilent(true);
    fakeClock->advance(1'000);
    EXPECT_EQ(blocks.size(), 10);
    recorder.setSilent(false);
    fakeClock->advance(500);
    // Ten blocks before the silence and five after it make 1,500 ms of audio. The pattern must run
    // on from where it stopped, so the silent second leaves no hole and skips no bytes.
    EXPECT_EQ(heard(), FakeAudioRecorder::pattern(0, 1'500 * FakeAudioRecorder::kBytesPerMs));
    EXPECT_EQ(recorder.bytesDelivered(), heard().size());
}

TEST_F(FakeRecorderTest, SystemPauseHoldsTheAudioUntilResumed)
{
    // Created after SetUp has started the stream, so it records just the pause and the resume.
    QSignalSpy states(&recorder, &AudioRecorder::stateChanged);
    fakeClock->advance(300);
    recorder.pauseBySystem();
    EXPECT_TRUE(recorder.isPaused());
    fakeClock->advance(1'000);
    // The 300 ms before the pause gave three blocks; the paused second adds none.
    EXPECT_EQ(blocks.size(), 3);
    EXPECT_TRUE(resultNow(recorder.resume()).ok());
    fakeClock->advance(200);
    EXPECT_EQ(blocks.size(), 5);
    ASSERT_EQ(states.size(), 2);
    EXPECT_EQ(states.at(0).at(0).value<RecorderState>(), RecorderState::Paused);
    EXPECT_EQ(states.at(1).at(0).value<RecorderState>(), RecorderState::Recording);
}

TEST_F(FakeRecorderTest, StopEndsTheStreamAfterItsTail)
{
    struct Case {
        const char *name;
        int delayMs;
        bool hang;
        bool endsAtOnce;
        qint64 tailBytes;
    };
    const Case cases[] = {
        { "at once", 0, false, true, 0 },
        { "after 250 ms", 250, false, false, 250 * FakeAudioRecorder::kBytesPerMs },
        { "never", 0, true, false, 0 },
    };
    for (const Case &c : cases) {
        // Starts the recorder again, since the previous case stopped it, and replaces the
        // subscription with one to the new stream.
        SetUp();
        ended = false;
        fakeClock->advance(1'000);
        // Taken before the stop so that the tail is measured as a difference, whatever earlier
        // cases delivered.
        const qint64 before = recorder.bytesDelivered();
        recorder.setStopDelay(c.delayMs);
        recorder.setHangOnStop(c.hang);
        EXPECT_TRUE(resultNow(recorder.stop()).ok());
        EXPECT_EQ(ended, c.endsAtOnce) << c.name;
        fakeClock->advance(1'000);
        // The second allowed here is longer than the 250 ms delay, so a stream still open
        // afterwards is one that hangs.
        EXPECT_EQ(ended, !c.hang) << c.name;
        // 250 ms is two and a half blocks, so the tail has to include the part block at its end.
        EXPECT_EQ(recorder.bytesDelivered() - before, c.tailBytes) << c.name;
        // Holds for the hanging case too: the state becomes Stopped even though the stream has not
        // ended.
        EXPECT_EQ(recorder.state(), RecorderState::Stopped) << c.name;
        recorder.setHangOnStop(false);
    }
}

TEST_F(FakeRecorderTest, LostDeviceReportsAnErrorAndEndsTheStream)
{
    fakeClock->advance(500);
    recorder.loseDevice();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(ended);
    fakeClock->advance(500);
    EXPECT_EQ(blocks.size(), 5);
}

TEST(FakeRecorder, ScriptedFailuresAndTheFakeMediaList)
{
    ScopedFakeMedia fakes;
    QObject owner;
    // The cast is valid because the scoped fakes are installed, which makes media() hand out the
    // fake type.
    auto *recorder = static_cast<FakeAudioRecorder *>(media().createAudioRecorder(&owner));
    ASSERT_EQ(fakes->audioRecorders().size(), 1);
    EXPECT_EQ(fakes->audioRecorders().constFirst(), recorder);
    EXPECT_TRUE(resultNow(recorder->hasPermission()).ok());
    recorder->setPermission(Error { kNoMicrophone, QStringLiteral("No microphone: none here."), {} });
    EXPECT_EQ(resultNow(recorder->hasPermission()).error().code, kNoMicrophone);
    recorder->setStartFailure(Error { QStringLiteral("busy"), QStringLiteral("in use"), {} });
    EXPECT_FALSE(resultNow(recorder->startStream({})).ok());
    EXPECT_FALSE(recorder->streaming());
}

// Whatever this machine has: a working input, or the clear "no-microphone" answer, never a crash.
TEST(QtAudioRecorder, PermissionCheckGrantsOrSaysThereIsNoMicrophone)
{
    QObject owner;
    QtAudioRecorder recorder(&owner);
    const Result<void> answer = resultNow(recorder.hasPermission());
    if (!answer.ok()) {
        EXPECT_EQ(answer.error().code, kNoMicrophone);
        EXPECT_TRUE(answer.error().message.startsWith(QStringLiteral("No microphone: ")));
    }
    // Asking for permission must not start recording.
    EXPECT_EQ(recorder.state(), RecorderState::Stopped);
}

} // namespace
} // namespace ivra::media
