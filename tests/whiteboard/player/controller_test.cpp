/*
 * Drives the whiteboard controller through its session, board and playback objects and checks the
 * resulting status, error codes, board parts and remembered turns. A question sent with ask()
 * waits in api.lessonCalls until answer() names its index, so a test can look at the state in
 * between, push live steps or answer out of order. play() uses up a request index as well, which
 * shifts the indexes of later questions. m_asked holds the outcome of the question with the same
 * index, and run() lets the given number of milliseconds pass. Tests that expect a step to change
 * therefore depend on the speech length plus the rest between steps.
 */
#include "controller_fixture.h"

#include <QRegularExpression>

namespace ivra::whiteboard {
namespace {

using namespace std::chrono_literals;

// Both texts are optional because the error table below checks that a missing message or title
// stays missing on its way to the session's error.
WhiteboardApiException serverError(
    const QString &code, std::optional<QString> message = {}, std::optional<QString> title = {})
{
    return WhiteboardApiException { code, std::move(message), std::move(title) };
}

// A file name alone does not make a question, but a file URL does, even with no text beside it.
TEST_F(ControllerTest, BlankQuestionsAskNothing)
{
    QSignalSpy changed(c.get(), &ChangeNotifier::changed);
    // The spaces count as no text and there is no fileUrl, so the call must end before it
    // notifies, creates a session id or sends a request.
    ask(QStringLiteral("   "), { .fileName = QStringLiteral("notes.pdf") });
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(c->status(), BoardStatus::empty);
    EXPECT_FALSE(c->session().sessionId());
    EXPECT_TRUE(api.lessonCalls.empty());

    ask(QString(), { .fileName = QStringLiteral("notes.pdf"), .fileUrl = QStringLiteral("https://files/notes.pdf") });
    ASSERT_EQ(api.lessonCalls.size(), 1u);
    EXPECT_EQ(c->status(), BoardStatus::thinking);
    // The request keeps the empty question. The file name stands in for it on the board, not in
    // what the server is sent.
    EXPECT_EQ(api.lessonCalls[0]->request.question, QString());
    answer(0, lessonOf(QString(), { QStringLiteral("one") }));
    EXPECT_EQ(c->board().parts()[0].question, QStringLiteral("notes.pdf")) << "a file alone is shown by its name";
}

// Seven questions in one session show which id and which earlier turns travel with a request, then
// clear() must cut both off.
TEST_F(ControllerTest, ASessionKeepsItsIdAndSendsTheLastFourTurns)
{
    static const QRegularExpression id(QStringLiteral("^[A-Za-z0-9]{10}$"));
    for (int i = 1; i <= 6; ++i) {
        ask(QStringLiteral("Question %1").arg(i));
        // Requests are indexed from 0 while the questions are numbered from 1, so question 1 is
        // answered at index 0.
        answer(size_t(i - 1), lessonOf(QStringLiteral("Title %1").arg(i), { QStringLiteral("Said %1").arg(i) }));
    }
    // The reference outlives the growth of lessonCalls, because the vector holds shared pointers
    // and the request itself does not move.
    const LessonRequest &first = api.lessonCalls[0]->request;
    ASSERT_TRUE(first.sessionId);
    EXPECT_TRUE(id.match(*first.sessionId).hasMatch());
    EXPECT_TRUE(id.match(first.liveId).hasMatch());
    // The live id names the document the steps are streamed through, so it must not be the session
    // id, though both have the same ten-character form.
    EXPECT_NE(first.liveId, *first.sessionId);
    EXPECT_EQ(api.lessonCalls[5]->request.sessionId, first.sessionId);
    EXPECT_EQ(api.lessonCalls[5]->request.locale, QStringLiteral("en"));
    EXPECT_TRUE(first.history.empty());

    ask(QStringLiteral("Question 7"));
    // Six turns are behind question 7 and four are sent, oldest first: turns 3, 4, 5 and 6 at
    // indexes 0 to 3.
    const auto &history = api.lessonCalls[6]->request.history;
    ASSERT_EQ(history.size(), 4u);
    EXPECT_EQ(
        history[0], (LessonTurn { QStringLiteral("Question 3"), QStringLiteral("Title 3"), QStringLiteral("Said 3") }));
    EXPECT_EQ(history[3].question, QStringLiteral("Question 6"));

    // Clearing forgets the id and the turns together, so the next question gets a new id and an
    // empty history.
    c->session().clear();
    ask(QStringLiteral("Fresh start"));
    ASSERT_TRUE(api.lessonCalls[7]->request.sessionId);
    EXPECT_NE(api.lessonCalls[7]->request.sessionId, first.sessionId);
    EXPECT_TRUE(api.lessonCalls[7]->request.history.empty());
}

// The limit counts characters as a reader sees them, so an emoji made of several code points
// counts once and is not split.
TEST_F(ControllerTest, TheSpokenHistoryIsCutAtTwelveHundredCharacters)
{
    // 1500 characters, every tenth an emoji of several code points.
    QString narration;
    const QString emoji = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // thumbs up, skin tone
    // Every index ending in 9 is an emoji. The 1200th character has index 1199, so the cut falls
    // right behind an emoji, where counting in smaller units would show.
    for (int i = 0; i < 1500; ++i)
        narration += i % 10 == 9 ? emoji : QStringLiteral("a");
    play({ narration });
    ASSERT_EQ(c->board().turns().size(), 1u);
    const QString spoken = c->board().turns()[0].spoken;
    EXPECT_TRUE(spoken.endsWith(emoji));
    // 1200 characters are 1080 letters and 120 emoji. Each emoji takes 4 UTF-16 units, so size()
    // gives 1080 + 480 = 1560.
    EXPECT_EQ(spoken.size(), 1080 + 120 * emoji.size());
}

// A new question cuts the board back to what has been reached, and an answer that a later question
// has overtaken must not touch the board.
TEST_F(ControllerTest, AskingAgainDropsTheUnplayedStepsAndTheEarlierAnswer)
{
    play({ "s1", "s2", "s3", "s4", "s5", "s6", "s7", "s8" });
    // Two steps with their rests go by, which leaves the third, index 2, on show.
    run(2 * 3400 + 16);
    ASSERT_EQ(c->currentStep(), 2);
    ask(QStringLiteral("Something else"));
    EXPECT_EQ(c->board().steps().size(), 3u) << "steps four to eight are gone before the question goes out";
    EXPECT_EQ(c->status(), BoardStatus::thinking);
    ASSERT_EQ(c->board().parts().size(), 1u);
    // The part's own step count must shrink with the board's list, or it would point at steps that
    // no longer exist.
    EXPECT_EQ(c->board().parts()[0].stepCount, 3);

    // Asked twice quickly: only the second answer lands.
    ask(QStringLiteral("Third"));
    // play() used request 0, so the two open questions are 1 and 2. The stale answer arrives first
    // and is still ignored.
    answer(1, lessonOf(QStringLiteral("Stale"), { "x" }));
    answer(2, lessonOf(QStringLiteral("Fresh"), { "y" }));
    ASSERT_EQ(c->board().parts().size(), 2u);
    EXPECT_EQ(c->board().parts()[1].title, QStringLiteral("Fresh"));
    EXPECT_EQ(m_asked[1], true) << "overtaken is not failed";
    EXPECT_EQ(m_asked[2], true);
}

// Server codes are mapped to the short codes the page knows, while message and title pass through
// unchanged. A code with no mapping of its own, such as the time-out, becomes "lesson".
TEST_F(ControllerTest, LessonFailuresBecomeThePagesErrorCodes)
{
    const struct {
        const char *name;
        WhiteboardApiException error;
        const char *code;
    } cases[] = {
        { "care", serverError("topic_care", QStringLiteral("Talk to someone"), QStringLiteral("Help")), "care" },
        { "blocked", serverError("topic_blocked"), "blocked" },
        { "limit", serverError("daily_limit", QStringLiteral("Come back tomorrow")), "limit" },
        { "unsupported file", serverError("unsupported_file"), "unsupported_file" },
        { "file failed", serverError("file_failed"), "file_failed" },
        { "time-out", serverError("deadline-exceeded: too slow"), "lesson" },
        { "a code in a platform message", serverError("internal: topic_blocked"), "blocked" },
        { "both refusals in one text", serverError("internal: topic_blocked, topic_care"), "care" },
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        ask(QStringLiteral("Question"));
        answer(i, cases[i].error);
        ASSERT_TRUE(c->session().error());
        EXPECT_EQ(c->session().error()->code, QString::fromLatin1(cases[i].code));
        EXPECT_EQ(c->session().error()->message, cases[i].error.message);
        EXPECT_EQ(c->session().error()->title, cases[i].error.title);
        EXPECT_EQ(c->status(), BoardStatus::empty);
        EXPECT_EQ(m_asked[i], false) << "the question failed";
    }
    EXPECT_TRUE(m_log.contains(QStringLiteral("Whiteboard lesson failed: WhiteboardApiException: daily_limit")));

    QSignalSpy changed(c.get(), &ChangeNotifier::changed);
    c->session().clearError();
    c->session().clearError();
    // The second clearError() finds nothing to clear and must stay silent, so two calls give one
    // notification.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(c->session().error());
}

// An empty transcript is a successful answer, yet it ends in the same code as a recording that was
// too short. Other failures become "stt".
TEST_F(ControllerTest, TranscriptionFailuresAndSilenceBecomeErrorCodes)
{
    const struct {
        const char *name;
        ApiResult<QString> transcript;
        const char *code;
    } cases[] = {
        { "nothing heard", QString(), "heard_nothing" },
        { "too short", serverError("audio_too_short"), "heard_nothing" },
        { "failed", serverError("unavailable: offline"), "stt" },
    };
    for (const auto &cs : cases) {
        SCOPED_TRACE(cs.name);
        api.transcript = cs.transcript;
        m_tasks.push_back(c->session().askWithAudio(QByteArray("RIFF")));
        ui::test::settle();
        EXPECT_EQ(errorCode(), QString::fromLatin1(cs.code));
        EXPECT_EQ(c->status(), BoardStatus::empty);
    }
    api.transcript = QStringLiteral("What is a prime?");
    m_tasks.push_back(c->session().askWithAudio(QByteArray("RIFF")));
    ui::test::settle();
    // The count is 1 after four recordings, which also proves that the three failed ones sent no
    // lesson request.
    ASSERT_EQ(api.lessonCalls.size(), 1u);
    EXPECT_EQ(api.lessonCalls[0]->request.question, QStringLiteral("What is a prime?"));
    EXPECT_FALSE(errorCode());
}

// Steps can reach the board through the live stream before the lesson request is answered.
// Playback starts with the first and waits when it runs out.
TEST_F(ControllerTest, LiveStepsPlayAsTheyArriveAndWaitForTheNext)
{
    ask(QStringLiteral("Live question"));
    const Lesson full = lessonOf(QStringLiteral("Live"), { "l1", "l2", "l3" });
    Lesson partial = full;
    // Only the first of three steps is sent, so playback has to catch up with the stream.
    partial.steps.resize(1);
    api.pushLive(partial);
    ui::test::settle();
    EXPECT_EQ(c->status(), BoardStatus::playing);
    EXPECT_EQ(c->currentStep(), 0);
    api.pushLive(partial); // the same update again adds nothing
    EXPECT_EQ(c->board().steps().size(), 1u);
    const double bottom = c->board().layout()->bottoms.at(0);

    run(3400 + 16);
    // Step 0 is over and step 1 has not arrived. The board reports the index it waits for and
    // stays playing, since the lesson is not finished.
    EXPECT_EQ(c->playback().waitingAt(), 1);
    EXPECT_EQ(c->status(), BoardStatus::playing);
    // A live update carries all steps so far, not just the new one. The board must add the second
    // and keep the first where it was.
    partial.steps = { full.steps[0], full.steps[1] };
    api.pushLive(partial);
    ui::test::settle();
    EXPECT_FALSE(c->playback().waitingAt());
    EXPECT_EQ(c->currentStep(), 1);
    EXPECT_EQ(c->board().layout()->bottoms.at(0), bottom) << "laid out onto the same board";

    // The answer brings the rest and ends the live lesson.
    answer(0, full);
    EXPECT_EQ(c->board().steps().size(), 3u);
    ASSERT_EQ(c->board().turns().size(), 1u);
    EXPECT_EQ(c->board().turns()[0].spoken, QStringLiteral("l1 l2 l3"));
    // Step 1 has only just begun, so two full steps still have to pass.
    run(2 * 3400 + 16);
    EXPECT_EQ(c->status(), BoardStatus::finished);
}

// Once live steps are on the board, a late failure of the request is no error to the user, and a
// stop closes the question for its answer.
TEST_F(ControllerTest, LiveStepsOutliveAFailedAnswerOrAStop)
{
    ask(QStringLiteral("Live question"));
    api.pushLive(lessonOf(QStringLiteral("Live"), { "l1", "l2" }));
    ui::test::settle();
    answer(0, serverError("deadline-exceeded: slow"));
    EXPECT_FALSE(errorCode()) << "the live steps stand for the lesson";
    EXPECT_EQ(m_asked[0], true);
    ASSERT_EQ(c->board().turns().size(), 1u);
    EXPECT_EQ(c->board().steps().size(), 2u);

    ask(QStringLiteral("Second"));
    api.pushLive(lessonOf(QStringLiteral("Live 2"), { "m1", "m2", "m3" }));
    ui::test::settle();
    c->session().stopPlayback();
    EXPECT_EQ(c->status(), BoardStatus::finished);
    EXPECT_EQ(c->board().turns().size(), 2u) << "the steps received so far are remembered";
    // The late answer has a fourth step. Adding it would give 5 steps: 1 kept from the first
    // lesson plus 4, instead of 1 plus 3.
    answer(1, lessonOf(QStringLiteral("Live 2"), { "m1", "m2", "m3", "m4" }));
    // One step of the first lesson was still to play when the second question went out.
    EXPECT_EQ(c->board().steps().size(), 4u) << "the answer after a stop is dropped";
    EXPECT_EQ(m_asked[1], true) << "stopped is not failed";
}

// A refusal is the exception to live steps standing for the lesson: the error shows, playback ends
// and nothing is remembered.
TEST_F(ControllerTest, ABlockedTopicWhileLiveStepsPlayEndsThemDrawn)
{
    ask(QStringLiteral("Live question"));
    api.pushLive(lessonOf(QStringLiteral("Live"), { "l1", "l2" }));
    ui::test::settle();
    // One second leaves the first step partly drawn, the state the refusal has to tidy up.
    run(1000);
    answer(0, serverError("topic_blocked"));
    EXPECT_EQ(errorCode(), QStringLiteral("blocked"));
    EXPECT_EQ(m_asked[0], false) << "refused, though steps showed";
    EXPECT_EQ(c->status(), BoardStatus::finished);
    EXPECT_EQ(c->playback().progress(), 1) << "no step is left half drawn";
    EXPECT_EQ(c->currentStep(), 1);
    EXPECT_NE(player().state(), media::PlaybackState::Playing);
    // With no turn kept, a refused topic does not go out as history with the next question.
    EXPECT_TRUE(c->board().turns().empty());
}

// Widths below 600 use a board 640 units wide, others one of 1000, and the scale is the real width
// divided by that.
TEST_F(ControllerTest, WidthChoosesTheBoardAndItsScale)
{
    QSignalSpy changed(c.get(), &ChangeNotifier::changed);
    c->setWidth(599);
    EXPECT_EQ(c->board().layout()->width, 640);
    EXPECT_DOUBLE_EQ(c->board().scale(), 599.0 / 640);
    c->setWidth(600);
    EXPECT_EQ(c->board().layout()->width, 1000);
    EXPECT_DOUBLE_EQ(c->board().scale(), 0.6);
    // A change of 0.3 is too small to count, and zero, negative, NaN and infinite widths are
    // ignored. The count of 2 below stands for 599 and 600.
    c->setWidth(600.3);
    for (const double width : { 0.0, -1.0, qQNaN(), qInf() })
        c->setWidth(width);
    EXPECT_EQ(c->board().width(), 600);
    EXPECT_EQ(changed.count(), 2);

    EXPECT_EQ(c->board().title(), QStringLiteral("IvraAI"));
    EXPECT_EQ(c->board().partTop(0), 0);
    // The empty board still has 40 units of height, shown as 24 at scale 0.6.
    EXPECT_EQ(c->board().heightUpTo(c->currentStep()), 40 * 0.6);
    play({ "a" }, QStringLiteral("First"));
    play({ "b" }, QStringLiteral("Second"));
    EXPECT_EQ(c->board().title(), QStringLiteral("First"));
    // The first lesson has one step, so the second part starts where that step ends, at index 0,
    // scaled to the screen.
    EXPECT_DOUBLE_EQ(c->board().partTop(1), c->board().layout()->bottoms.at(0) * 0.6);
    EXPECT_EQ(c->board().itemBounds().size(), qsizetype(c->board().layout()->items.size()));
    EXPECT_GT(c->board().logicalHeight(), c->board().layout()->bottoms.at(0));
}

// A saved session is shown complete and silent, and deleting the open one also empties the board.
TEST_F(ControllerTest, SessionsOpenWholeAndDeletingTheOpenOneClearsTheBoard)
{
    api.sessionList = std::vector<SessionSummary> { { "s1", "One", 2, {} }, { "s2", "Two", 1, {} } };
    m_tasks.push_back(c->session().refreshRecent());
    ui::test::settle();
    EXPECT_TRUE(c->session().recentLoaded());
    ASSERT_EQ(c->session().recent().size(), 2u);

    std::optional<bool> opened;
    m_tasks.push_back(ivra::test::collect(c->session().openSession(QStringLiteral("s1")), &opened));
    ui::test::settle();
    EXPECT_EQ(opened, false) << "a session without lessons shows nothing";
    EXPECT_FALSE(c->board().hasContent());

    // The second turn has neither question nor title, so its file name must serve as the question,
    // as it does for a new one.
    api.savedTurns = std::vector<SavedTurn> {
        { QStringLiteral("Q1"), QString(), lessonOf(QStringLiteral("One"), { "a", "b" }) },
        { QString(), QStringLiteral("sheet.pdf"), lessonOf(QString(), { "c" }) },
    };
    m_tasks.push_back(ivra::test::collect(c->session().openSession(QStringLiteral("s1")), &opened));
    ui::test::settle();
    EXPECT_EQ(opened, true);
    EXPECT_EQ(c->status(), BoardStatus::finished);
    // Three steps across two turns leave the last one, index 2, as current.
    EXPECT_EQ(c->currentStep(), 2);
    EXPECT_EQ(c->session().sessionId(), QStringLiteral("s1"));
    ASSERT_EQ(c->board().parts().size(), 2u);
    EXPECT_EQ(c->board().parts()[1].question, QStringLiteral("sheet.pdf"));
    EXPECT_EQ(c->board().turns().size(), 2u);
    run(5000);
    EXPECT_TRUE(api.ttsCalls.empty()) << "an opened board does not play";

    m_tasks.push_back(c->session().deleteSession(QStringLiteral("s1")));
    ui::test::settle();
    EXPECT_EQ(api.deleted, QStringList { QStringLiteral("s1") });
    // The fake's session list still holds both entries, so the count of 1 must come from dropping
    // the deleted one and not from the old list.
    ASSERT_EQ(c->session().recent().size(), 1u);
    EXPECT_FALSE(c->board().hasContent());
    EXPECT_FALSE(c->session().sessionId());

    api.savedTurns = serverError("not-found: gone");
    m_tasks.push_back(ivra::test::collect(c->session().openSession(QStringLiteral("s2")), &opened));
    ui::test::settle();
    EXPECT_EQ(opened, false);
    EXPECT_EQ(errorCode(), QStringLiteral("open_failed"));
    // A failed opening must also reset openingId(), or the session would go on looking as if it
    // were being opened.
    EXPECT_FALSE(c->session().openingId());
}

} // namespace
} // namespace ivra::whiteboard
