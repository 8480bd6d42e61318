/*
 * Checks how a lesson's steps are timed: by their speech when there is some, by an estimate from
 * the text when there is none, with a rest between steps. Pausing, muting, changing the voice,
 * replaying and stopping are then tried in the middle of a lesson. The numbers passed to run()
 * place each check just before or just after a change, so they depend on the 3000 ms speech, the
 * 380 ms rest and frames of about 16 ms.
 */
#include "controller_fixture.h"

#include <QFile>

namespace ivra::whiteboard {
namespace {

using namespace std::chrono_literals;

// The estimate is 68 ms per character with a floor of 2200 ms. 20 characters would give 1360 and
// are raised to 2200, 50 give 3400, and the emoji adds one character, 51 x 68 = 3468.
TEST(PlaybackEstimateTest, SilentStepsLastSixtyEightMsPerCharacterAndAtLeastTwoSeconds)
{
    const struct {
        QString narration;
        qint64 ms;
    } cases[] = {
        { QString(), 2200 },
        { QString(20, u'a'), 2200 },
        { QString(50, u'a'), 3400 },
        // Family emoji: seven code points, one character.
        { QString(50, u'a')
                + QString::fromUtf8("\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x91\xA7"),
            3468 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LessonPlayback::estimate(c.narration).count(), c.ms) << c.narration.toStdString();
}

TEST_F(ControllerTest, StepsPlayInTimeWithTheirAudioAndRestBetween)
{
    play({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") });
    EXPECT_EQ(c->status(), BoardStatus::playing);
    EXPECT_EQ(c->currentStep(), 0);
    // This is the length of the audio. The estimate for "one" would be the floor of 2200 ms.
    EXPECT_EQ(c->playback().stepDuration(), 3000ms);
    // The next step's speech is asked for ahead, the one after it not yet.
    ASSERT_EQ(api.ttsCalls.size(), 2u);
    EXPECT_EQ(api.ttsCalls[1].text, QStringLiteral("two"));
    EXPECT_EQ(api.ttsCalls[0].voice, QStringLiteral("male"));
    EXPECT_EQ(api.ttsCalls[0].language, QStringLiteral("en"));

    run(1504);
    EXPECT_NEAR(c->playback().progress(), 0.5, 0.01);
    EXPECT_GT(c->playback().focusY(), 0);
    // The two runs add up to 3008 ms, just past the end of the speech, so the step is whole but
    // still current.
    run(1504);
    EXPECT_EQ(c->playback().progress(), 1);
    EXPECT_EQ(c->currentStep(), 0);
    run(370);
    EXPECT_EQ(c->currentStep(), 0) << "the board rests 380 ms";
    // 3008 + 370 = 3378 ms was inside the rest, which ends at about 3388. These 16 ms reach 3394
    // and start the next step.
    run(16);
    EXPECT_EQ(c->currentStep(), 1);
    EXPECT_EQ(c->playback().stepSerial(), 2);
    // Starting the second step asks for the third one's speech, which keeps the requests one step
    // ahead.
    EXPECT_EQ(api.ttsCalls.size(), 3u);

    run(2 * (3000 + 400));
    EXPECT_EQ(c->status(), BoardStatus::finished);
    EXPECT_EQ(c->currentStep(), 2);
    EXPECT_EQ(c->playback().progress(), 1);
    // The store review is not requested at the moment the lesson ends but a little later, and then
    // once.
    EXPECT_EQ(m_device->fakeStoreReview().requestCount(), 0);
    run(2000);
    EXPECT_EQ(m_device->fakeStoreReview().requestCount(), 1);
    ASSERT_EQ(c->board().turns().size(), 1u);
    EXPECT_EQ(c->board().turns()[0].spoken, QStringLiteral("one two three"));
}

// Missing speech must not stop a lesson. A refused text and a broken service are reported
// separately, and both steps still play in silence.
TEST_F(ControllerTest, AStepWithoutSpeechPlaysSilentlyForItsEstimate)
{
    api.ttsAnswer = [](const QString &text) -> ApiResult<QByteArray> {
        if (text == QLatin1String("refused"))
            return WhiteboardApiException { QStringLiteral("tts_blocked"), QStringLiteral("Not this one"), {} };
        return WhiteboardApiException { QStringLiteral("internal: down"), {}, {} };
    };
    play({ QString(), QStringLiteral("refused"), QStringLiteral("broken") });
    EXPECT_EQ(api.ttsCalls.size(), 1u) << "an empty narration asks for nothing";
    EXPECT_EQ(c->playback().stepDuration(), 2200ms);
    // The refusal shows while the first step is still playing, because the second step's speech is
    // asked for ahead. The third has not been asked for, so no failure is known yet.
    EXPECT_TRUE(c->playback().voiceBlocked().happened);
    EXPECT_EQ(c->playback().voiceBlocked().message, QStringLiteral("Not this one"));
    EXPECT_FALSE(c->playback().voiceFailed().happened);
    run(2200 + 380 + 16);
    EXPECT_EQ(c->currentStep(), 1);
    // Reaching the second step asks for the third one's speech, and that request fails. The log
    // counts steps from 0 and calls it step 2.
    EXPECT_TRUE(c->playback().voiceFailed().happened);
    EXPECT_FALSE(c->playback().voiceFailed().message);
    EXPECT_TRUE(
        m_log.contains(QStringLiteral("Whiteboard TTS failed for step 2: WhiteboardApiException: internal: down")));
    run(2 * 2600);
    EXPECT_EQ(c->status(), BoardStatus::finished);
}

// Silent steps keep time without a player and spoken ones follow it, so pausing is checked for
// both.
TEST_F(ControllerTest, PauseKeepsThePlaceOfSilentAndSpokenSteps)
{
    api.ttsAnswer = [](const QString &) -> ApiResult<QByteArray> { return WhiteboardApiException { "x", {}, {} }; };
    play({ QString(50, u'a') });
    run(1360); // 40 % of 3400 ms
    c->playback().togglePause();
    EXPECT_EQ(c->status(), BoardStatus::paused);
    run(5000);
    EXPECT_NEAR(c->playback().progress(), 0.4, 0.01);
    c->playback().togglePause();
    // One frame adds 16 / 3400, about 0.005. A jump beyond that would mean the 5 seconds of pause
    // had been counted.
    run(16);
    EXPECT_NEAR(c->playback().progress(), 0.405, 0.01);

    // Without an answer function the fake makes speech from the text again, so the second lesson
    // is spoken.
    api.ttsAnswer = nullptr;
    play({ QStringLiteral("spoken") });
    run(1504);
    c->playback().togglePause();
    EXPECT_EQ(player().state(), media::PlaybackState::Paused);
    // Ten seconds is well past the 2 s after which a position that stands still ends a step, so
    // the pause has to suspend that check.
    run(10'000);
    EXPECT_EQ(c->status(), BoardStatus::paused) << "no stall is seen while paused";
    c->playback().togglePause();
    // 1504 + 1520 = 3024 ms of playing time, just enough to finish the 3000 ms of speech.
    run(1520);
    EXPECT_EQ(c->currentStep(), 1);
    EXPECT_EQ(c->playback().progress(), 1);
}

TEST_F(ControllerTest, MuteSilencesThePlayerWithoutChangingTheTiming)
{
    play({ QStringLiteral("one"), QStringLiteral("two") });
    c->playback().toggleMute();
    EXPECT_TRUE(c->playback().muted());
    EXPECT_EQ(player().volume(), 0);
    run(3000 + 380 + 16);
    EXPECT_EQ(c->currentStep(), 1);
    EXPECT_EQ(player().volume(), 0) << "the next step starts muted too";
    c->playback().toggleMute();
    EXPECT_EQ(player().volume(), 1);
}

// A new voice applies from the next step on. Speech already fetched ahead in the old voice is not
// used.
TEST_F(ControllerTest, AnotherVoiceAsksAgainForTheStepsStillToCome)
{
    play({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") });
    QSignalSpy changed(c.get(), &ChangeNotifier::changed);
    c->playback().setVoice(QStringLiteral("male"));
    c->playback().setVoice(QStringLiteral("robot"));
    // Choosing the current voice or an unknown one changes nothing and so notifies nobody.
    EXPECT_EQ(changed.count(), 0);

    c->playback().setVoice(QStringLiteral("female"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(Preferences::instance().getString(QStringLiteral("wb_voice")), QStringLiteral("female"));
    // The change itself sends no request. "two" is asked for again when its step begins, together
    // with "three".
    EXPECT_EQ(api.ttsCalls.size(), 2u);
    run(3000 + 380 + 16);
    ASSERT_EQ(api.ttsCalls.size(), 4u);
    EXPECT_EQ(api.ttsCalls[2].text, QStringLiteral("two"));
    EXPECT_EQ(api.ttsCalls[2].voice, QStringLiteral("female"));
    EXPECT_EQ(api.ttsCalls[3].text, QStringLiteral("three"));

    // A new controller starts with the stored voice.
    c.reset();
    makeController();
    EXPECT_EQ(c->playback().voice(), QStringLiteral("female"));
}

// Replaying moves back to the first step of a part and removes nothing from the board.
TEST_F(ControllerTest, ReplayFromAPartHidesItAndPlaysOnFromThere)
{
    play({ QStringLiteral("a1"), QStringLiteral("a2") }, QStringLiteral("First"));
    run(2 * 3400 + 16);
    play({ QStringLiteral("b1"), QStringLiteral("b2") }, QStringLiteral("Second"));
    run(2 * 3400 + 16);
    ASSERT_EQ(c->status(), BoardStatus::finished);
    const size_t spoken = api.ttsCalls.size();

    // Two parts exist, so 5 and -1 are out of range and leave the finished board as it is.
    c->playback().replayFrom(5);
    c->playback().replayFrom(-1);
    EXPECT_EQ(c->status(), BoardStatus::finished);
    c->playback().replayFrom(1);
    // The first part holds steps 0 and 1, so part 1 starts at step 2.
    EXPECT_EQ(c->currentStep(), 2);
    EXPECT_EQ(c->playback().progress(), 0);
    EXPECT_EQ(c->status(), BoardStatus::playing);
    EXPECT_EQ(api.ttsCalls.size(), spoken) << "the cached speech plays again";
    run(2 * 3400 + 16);
    EXPECT_EQ(c->status(), BoardStatus::finished);
    EXPECT_EQ(c->board().steps().size(), 4u);
}

// A player that reports an error ends its step at once, and one that silently stops moving ends it
// after 2 s. In both cases the lesson goes on after the usual rest.
TEST_F(ControllerTest, AFailingOrStalledPlayerEndsItsStep)
{
    play({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") });
    run(1000);
    player().fail(Error { QStringLiteral("resource-error"), QStringLiteral("device gone"), {} });
    run(16 + 380);
    EXPECT_EQ(c->currentStep(), 1);

    run(1000);
    player().stall();
    // Still 10 ms short of the limit, so the step must not have ended yet.
    run(1990);
    EXPECT_EQ(c->currentStep(), 1);
    EXPECT_EQ(c->status(), BoardStatus::playing);
    run(16 + 380 + 16);
    EXPECT_EQ(c->currentStep(), 2) << "a position that stopped moving for 2 s ends the step";
}

// Stopping keeps the board and shows all of it, while clearing also removes the session and the
// speech files on disk.
TEST_F(ControllerTest, StoppingShowsTheWholeBoardAndClearingDeletesTheSpeechFiles)
{
    play({ QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three") });
    run(500);
    const QString file = player().source().toLocalFile();
    ASSERT_TRUE(QFile::exists(file));
    c->session().stopPlayback();
    EXPECT_EQ(c->status(), BoardStatus::finished);
    EXPECT_EQ(c->currentStep(), 2);
    EXPECT_EQ(c->playback().progress(), 1);
    // Long enough for a rest timer or a late player event to start another step if stopping had
    // left one running.
    run(10'000);
    EXPECT_EQ(c->status(), BoardStatus::finished);

    c->session().clear();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(c->status(), BoardStatus::empty);
    EXPECT_FALSE(c->board().hasContent());
    EXPECT_FALSE(c->session().sessionId());
}

} // namespace
} // namespace ivra::whiteboard
