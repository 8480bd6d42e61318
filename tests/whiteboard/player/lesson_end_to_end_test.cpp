/*
 * Plays one lesson from a voice recording to its finished board, with the real API client talking
 * to a local HTTP server and only the clock and the media faked. The recording is transcribed, the
 * text becomes a lesson of three steps, and each step's speech is fetched and handed to the fake
 * player. The test tells the player how long that speech is by recognising the file's bytes. Each
 * repaint during playback is recorded as a frame, and the frames are then checked step by step
 * against the audio position.
 */
#include <support/local_http_server.h>
#include <support/test_firebase_app.h>
#include <support/virtual_time.h>

#include <whiteboard/player/whiteboard_controller.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <firebase/firebase_app.h>
#include <media/fake_media.h>
#include <ui/device/device.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ivra::whiteboard {
namespace {

using namespace std::chrono_literals;
using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// Virtual time for the whole lesson: three narrations and the waits between them.
constexpr qint64 kLessonLimitMs = 120'000;

// The order matters: a text's index is also its step number, picks its length in kNarrationMs and,
// plus one, names its MP3 file.
const QStringList kNarrations {
    QStringLiteral("First we write the equation two x plus three equals eleven."),
    QStringLiteral("Now we take three away from both sides, which leaves two x equals eight."),
    QStringLiteral("Finally we divide by two, so x equals four."),
};

// How long the fake player finds each narration MP3 to be, none of them its text's estimate.
constexpr qint64 kNarrationMs[] = { 4'300, 5'700, 2'900 };

// EXPECT is used because ASSERT returns without a value and cannot stand in a function that
// returns one. A missing file is reported and gives empty bytes.
QByteArray narrationMp3(int step)
{
    QFile file(QStringLiteral(IVRA_NARRATION_DIR "/step%1.mp3").arg(step + 1));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return file.readAll();
}

// The narration step whose MP3 the player was given, -1 for any other file.
int stepOfSource(const QUrl &source)
{
    QFile file(source.toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // The file is known by its content, because the path the player was given need not say which
    // step it belongs to.
    const QByteArray bytes = file.readAll();
    for (int step = 0; step < int(std::size(kNarrationMs)); ++step)
        if (bytes == narrationMp3(step))
            return step;
    return -1;
}

// The five whiteboard functions as a server would answer them, over the callable protocol.
Value answerFor(const QByteArray &path, const Value &data)
{
    // Adds the ok flag that marks a successful answer, so the branches below list just their own
    // fields.
    const auto ok = [](ValueMap map) {
        map.insert(QStringLiteral("ok"), true);
        return Value(std::move(map));
    };
    // The spaces around the text are deliberate: the board is later expected to show the question
    // without them.
    if (path.endsWith("/whiteboardStt"))
        return ok({ { "text", "  How do I solve two x plus three equals eleven?  " } });
    if (path.endsWith("/whiteboardLesson")) {
        ValueList steps;
        for (const QString &say : kNarrations)
            steps.emplace_back(ValueMap {
                { "say", say },
                { "draw", ValueList { ValueMap { { "type", "text" }, { "text", say } } } },
            });
        return ok(
            { { "lesson", ValueMap { { "title", "Linear equations" }, { "language", "en" }, { "steps", steps } } } });
    }
    if (path.endsWith("/whiteboardTts")) {
        // The speech is looked up by its exact text. An unknown text gives -1 and so an empty
        // audio string instead of a wrong narration.
        const int step = int(kNarrations.indexOf(data["text"].toString()));
        return ok({ { "audioBase64", step < 0 ? QString() : QString::fromLatin1(narrationMp3(step).toBase64()) } });
    }
    if (path.endsWith("/whiteboardSessions")) {
        // Listing is the one session action that returns data. Other actions are simply confirmed.
        if (data["action"].toString() == QLatin1String("list"))
            return ok({ { "sessions", ValueList { ValueMap { { "id", "s1" }, { "title", "Linear equations" } } } } });
        return ok({});
    }
    if (path.endsWith("/whiteboardSuggest"))
        return ok({ { "suggestions", ValueList { "Fractions" } } });
    return ValueMap { { "ok", false }, { "error", "not_found" } };
}

// One frame as the board painter saw it.
struct Frame {
    // Index of the step on show, counted from 0 over the whole board.
    int step;
    // Share of the step that is drawn, from 0 to 1.
    double progress;
    // Where the audio player stood at this repaint, which is what the drawn share is compared
    // with.
    qint64 positionMs;
    // Length the playback assumed for the step, expected to be that of its MP3.
    qint64 durationMs;
};

TEST(LessonEndToEndTest, ALessonAskedByVoicePlaysItsInkInStepWithItsSpeech)
{
    ScopedFakeClock clock;
    media::ScopedFakeMedia fakeMedia;
    fakeMedia->setAudioDuration(std::nullopt); // each load ends with its own narration's length
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    Preferences::setInstancePath(dir.filePath(QStringLiteral("preferences.json")));
    // Kept in an optional so that it can be shut down by hand at the end, before the preferences
    // path is taken back.
    std::optional<ivra::test::TestFirebaseApp> app(std::in_place, dir.path());
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        // The callable protocol wraps the arguments in "data" and the answer in "result". A body
        // that is not JSON is treated as having no arguments.
        const auto body = Value::parseJson(exchange.request().body);
        const Value answer = answerFor(exchange.request().path, body ? (*body)["data"] : Value());
        exchange.respond(200, { { "Content-Type", "application/json" } },
            Value(ValueMap { { "result", answer } }).toJsonText().toUtf8());
    });
    // The address is known once the server exists, and it has to be set before the client makes
    // its first call.
    qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());

    {
        WhiteboardApi api(&firebase::FirebaseApp::instance());
        WbAudio *audio = createWbAudio(*fakeMedia, *clock, nullptr);
        // Taken straight after createWbAudio(), so that the last player in the list is the one
        // just made for this lesson.
        media::FakeAudioPlayer *player = fakeMedia->audioPlayers().constLast();
        ASSERT_NE(player, nullptr);
        // The queued connection lets the load call return before finishLoading() runs. Called
        // directly, it would change the player's state from inside its own state signal.
        QObject::connect(
            player, &media::AudioPlayer::stateChanged, player,
            [player](media::PlaybackState state) {
                if (state != media::PlaybackState::Loading)
                    return;
                if (const int step = stepOfSource(player->source()); step >= 0)
                    player->finishLoading(kNarrationMs[step]);
            },
            Qt::QueuedConnection);
        WhiteboardController controller(api, Preferences::instance(), { ui::device(), ivra::clock(), media::media() },
            WbPalette::fromBrand(QColor(0x6C, 0x4C, 0xF5)), nullptr, audio);
        controller.setLocale(QStringLiteral("en"));
        controller.setWidth(800);
        std::vector<Frame> frames;
        QObject::connect(&controller.repaint(), &ChangeNotifier::changed, &controller, [&] {
            // Frames before the first step and after the end are left out, since they have no
            // running audio to compare with.
            if (controller.status() == BoardStatus::playing && controller.currentStep() >= 0)
                frames.push_back(Frame { controller.currentStep(), controller.playback().progress(),
                    audio->position().count(), controller.playback().stepDuration().count() });
        });

        auto asked = controller.session().askWithAudio(QByteArray("RIFF-recording"));
        // Waits for the finished status in virtual time. The limit turns a lesson that hangs into
        // a failure instead of an endless wait.
        ASSERT_TRUE(test::runVirtual(
            *clock, [&] { return controller.status() == BoardStatus::finished; }, kLessonLimitMs));
        EXPECT_FALSE(controller.session().error());
        EXPECT_FALSE(controller.playback().voiceFailed().happened);
        ASSERT_EQ(controller.board().steps().size(), 3u);
        EXPECT_EQ(
            controller.board().parts()[0].question, QStringLiteral("How do I solve two x plus three equals eleven?"));
        EXPECT_EQ(controller.currentStep(), 2);
        EXPECT_EQ(controller.playback().progress(), 1);

        for (int step = 0; step < 3; ++step) {
            SCOPED_TRACE(step);
            std::vector<Frame> ofStep;
            std::copy_if(frames.begin(), frames.end(), std::back_inserter(ofStep),
                [step](const Frame &f) { return f.step == step; });
            ASSERT_FALSE(ofStep.empty());
            // Timed by its own MP3, not by the estimate from its text.
            const qint64 duration = ofStep.front().durationMs;
            EXPECT_EQ(duration, kNarrationMs[step]);
            // The lengths were chosen to differ from the estimate. The first text has 59
            // characters, estimated at 59 x 68 = 4012 ms, while its MP3 counts as 4300 ms.
            EXPECT_NE(duration, LessonPlayback::estimate(kNarrations[step]).count());
            // Every frame draws as much as has been heard; the step ends whole.
            bool midway = false;
            for (const Frame &f : ofStep) {
                // Clamped because a position outside the step's length must not ask for less than
                // nothing or more than the whole drawing.
                const double heard = std::clamp(double(f.positionMs) / double(f.durationMs), 0.0, 1.0);
                // Once the player reported its end, the step is whole.
                if (f.progress < 1) {
                    // The tolerance is one millisecond's share of the step, as positions are whole
                    // milliseconds. For 4300 ms that is about 0.00023.
                    EXPECT_NEAR(f.progress, heard, 1.0 / double(f.durationMs)) << "at " << f.positionMs << " ms";
                }
                // Guards against ink that jumps from nothing to whole: some frame of the step must
                // lie between 20 and 80 percent, for the first step between 860 and 3440 ms.
                midway |= f.progress > 0.2 && f.progress < 0.8;
            }
            EXPECT_TRUE(midway) << "the ink is revealed while the step is spoken";
            EXPECT_EQ(ofStep.back().progress, 1);
        }
    }
    // The app goes first, while its preferences and the function address are still in place. Both
    // are global and would otherwise reach the tests that follow.
    app.reset();
    Preferences::setInstancePath({});
    qunsetenv("IVRA_FUNCTIONS_URL");
}

} // namespace
} // namespace ivra::whiteboard
