/*
 * Plays the server against the live study page: a test opens the page, waits until the generation
 * call is recorded, writes the generation document in steps and checks the view, the session and
 * the toasts. The answer to the call only tells whether the work was taken on; items reach the
 * page through the document. One test sends the call over HTTP to a local server, the others take
 * scripted replies from the fixture's fake. Signing in comes before a page is opened or a document
 * written, since uploads, counters and documents belong to a user. Timeouts run on virtual time,
 * so tests step to just before and just after a limit.
 */
#include "live_fixture.h"

#include "support/local_http_server.h"

#include <study_sets/live/live_texts.h>

#include <study_sets/ui/quiz_player.h>

#include <ui_kit/progress/errors.h>

#include <firebase/functions.h>
#include <ui/animation/cross_fade_switcher.h>
#include <ui/animation/ticker_mode.h>

namespace ivra::study::test {
namespace {

using View = IvraLiveStudyPage::View;

// Reads the signed-in user's document afresh from the store, so it sees what was really written. A
// failed read gives -1, which can't be mistaken for a count.
qint64 userCounter(const QString &field)
{
    const auto user = await(backend::Session::instance().reference()->get());
    return user ? user->data.value(field).toInt() : -1;
}

// Searches the whole widget tree under root, hidden labels included. The text must match a label
// in full, so a message inside a longer text isn't found.
bool showsText(const QWidget *root, const QString &text)
{
    const auto labels = root->findChildren<QLabel *>();
    return std::any_of(labels.begin(), labels.end(), [&](const QLabel *label) { return label->text() == text; });
}

// The one test over the wire: the app's callable client against a functions server on 127.0.0.1.
class LiveWireTest : public LiveFixture {
protected:
    void SetUp() override
    {
        LiveFixture::SetUp();
        // The address must be in place before the test body opens a page, because the call that
        // follows has to land on this server.
        qputenv("IVRA_FUNCTIONS_URL", server.url("/ivraai-local/us-central1").toString().toUtf8());
    }
    void TearDown() override
    {
        // The page is closed while the address still holds. The variable belongs to the whole
        // process, so it is removed afterwards to keep later tests from inheriting it.
        LiveFixture::TearDown();
        qunsetenv("IVRA_FUNCTIONS_URL");
    }
    // Leaves the app's own call function in place. The fake therefore records nothing here, and
    // calls are counted through server.requests() instead of callCount().
    [[nodiscard]] LiveSessionContext context() const override { return app::liveSessionContext(); }

    // Answers whatever path it is asked for, so the test checks the path itself. The callable
    // protocol wraps the arguments in "data" and the answer in "result".
    ivra::test::LocalHttpServer server { [](ivra::test::LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "application/json" } }, R"({"result": {"ok": true}})");
    } };
};

TEST_F(LiveWireTest, QuizFromALectureWaitsThenPlaysAsItemsArriveAndCountsOnce)
{
    signIn();
    open(lectureRequest(true, 5));
    EXPECT_TRUE(IvraLiveStudyPage::isOnScreen(id));
    EXPECT_TRUE(device->fakeWakeLock().enabled());
    ASSERT_TRUE(waitFor([&] { return server.requests().size() == 1; }));
    const ivra::test::LocalHttpRequest call = server.requests().front();
    EXPECT_TRUE(call.path.endsWith("/liveQuiz"));
    const Value data = Value::parseJson(call.body).value()[QStringLiteral("data")];
    EXPECT_EQ(data["docId"], Value(id));
    EXPECT_EQ(data["count"], Value(qint64(5)));
    EXPECT_EQ(data["source"], Value(QStringLiteral("lecture")));
    // lectureRequest() doesn't ask for true/false questions, and that choice travels as the type
    // "mcq".
    EXPECT_EQ(data["type"], Value(QStringLiteral("mcq")));
    EXPECT_EQ(data["locale"], Value(QStringLiteral("en")));
    // The call carries an address instead of the lecture text, so the upload has to be over before
    // the call goes out.
    EXPECT_TRUE(data["fileUrl"].toString().startsWith(QStringLiteral("file://")));
    // An accepted call alone doesn't open the player; that takes the first items in the document.
    EXPECT_EQ(page->view(), View::Waiting);

    writeQuiz(QStringLiteral("writing"), 2, 5);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    EXPECT_EQ(page->session().made(), 2);
    EXPECT_EQ(page->session().expected(), 5);
    // Counting happens when the set becomes playable, with 2 of 5 questions there. The same two
    // checks are repeated after the later writes to show that these add nothing.
    EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), 1);
    EXPECT_EQ(userCounter(QStringLiteral("numberofQuizzes")), 1);

    // The player in live mode: past the last written question it waits, then moves on by itself.
    auto *player = qobject_cast<IvraQuizPlayer *>(page->currentView());
    ASSERT_TRUE(player);
    EXPECT_EQ(player->session().target(), 5);
    EXPECT_TRUE(player->session().live());
    // Indexes start at 0. The first next() goes from 0 to 1; the second finds no third question,
    // so the index stays 1 and the player waits. Once five questions are written, that pending
    // step is made and the index becomes 2 without another next().
    player->choose(0);
    player->next();
    player->choose(0);
    player->next();
    ui::test::settle();
    EXPECT_TRUE(player->session().waiting());
    EXPECT_EQ(player->session().index(), 1);

    writeQuiz(QStringLiteral("writing"), 5, 5);
    ASSERT_TRUE(waitFor([&] { return page->session().made() == 5; }));
    EXPECT_EQ(player->session().index(), 2);
    EXPECT_FALSE(player->session().waiting());
    writeQuiz(QStringLiteral("done"), 5, 5);
    ASSERT_TRUE(waitFor([&] { return page->session().document().done(); }));
    EXPECT_EQ(page->view(), View::Player);
    EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), 1);
    EXPECT_EQ(userCounter(QStringLiteral("numberofQuizzes")), 1);
    EXPECT_EQ(toastText(), QString()); // as many as promised: no short-set toast

    // Held from the start until the server took over; released once.
    EXPECT_EQ(device->fakeBackgroundTime().methods(), QStringList({ "begin", "end" }));
    navigator->pop();
    advance(1000);
    // Flushes objects waiting on deleteLater(), so that the two checks below see the state after
    // their destructors have run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(IvraLiveStudyPage::isOnScreen(id));
    EXPECT_FALSE(device->fakeWakeLock().enabled());
}

TEST_F(LiveFixture, FlashcardsFromAFileUploadWithProgressAndPlay)
{
    signIn();
    // The request carries only the path, so the folder must live until the upload has read the
    // file.
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("Notes.Final.PDF"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3 * 1024 * 1024, 'x'));
    // Closing writes out what QFile still buffers; otherwise the upload could find less than the
    // full 3 MiB.
    file.close();
    open({ .quiz = false,
        .fileName = QStringLiteral("Notes.Final.PDF"),
        .count = 10,
        .level = QStringLiteral("easy"),
        .source = QStringLiteral("file"),
        .title = QStringLiteral("Notes.Final.PDF"),
        .filePath = path });
    // The recorded call marks the end of the upload, which is why the progress can be checked for
    // exactly 1.0 right after it.
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    EXPECT_FALSE(page->session().isUploading());
    EXPECT_DOUBLE_EQ(page->session().progress(), 1.0);
    const Value data = fake->calls.front().data;
    EXPECT_EQ(fake->calls.front().name, QStringLiteral("liveFlashcards"));
    // The extension is lowered on the way: "Notes.Final.PDF" is stored under a name ending in
    // ".pdf".
    EXPECT_TRUE(data["fileUrl"].toString().endsWith(QStringLiteral(".pdf")));
    EXPECT_EQ(toastText(), liveText(QStringLiteral("left_toast")));

    // No target is given here, and the cards are plain text: two bracketed questions with two
    // braced answers make 2 cards.
    ASSERT_TRUE(await(document(false).set(
        { { QStringLiteral("live"), ValueMap { { QStringLiteral("status"), QStringLiteral("writing") } } },
            { QStringLiteral("fullCardDetails"), QStringLiteral("Questions [A?] [B?] Answers {a} {b}") } })));
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    EXPECT_EQ(page->session().made(), 2);
    // This field is spelled with a capital "Of", the quiz counter with a small "of". The spelling
    // must match the user document exactly.
    EXPECT_EQ(userCounter(QStringLiteral("numberOfFlashcards")), 1);
}

TEST_F(LiveFixture, FailedCallsShowTheirMessageAfterTheirDelay)
{
    // A call that fails as such is shown no sooner than 4 s after it was made; a refusal the
    // server put into its answer may show at once. The last case has no reason in it and must
    // still fail, with an empty code.
    const struct {
        Result<Value> reply;
        const char *code;
        int minDelayMs;
    } cases[] = {
        { firebase::callNotAnswered(QStringLiteral("refused")), "network", 4000 },
        { Error { codes::kNotFound, QStringLiteral("The function answered with HTTP status 404."), {} }, "ai_failed",
            4000 },
        { Value(ValueMap { { QStringLiteral("ok"), false }, { QStringLiteral("error"), QStringLiteral("too_long") } }),
            "too_long", 0 },
        { Value(ValueMap { { QStringLiteral("ok"), false } }), "", 0 },
    };
    signIn();
    for (const auto &c : cases) {
        fake->replies = { c.reply };
        // The fake keeps the calls of earlier rounds, so a new one is recognised by the count
        // going up.
        const qsizetype before = callCount();
        open(lectureRequest(true));
        ASSERT_TRUE(waitFor([&] { return callCount() > before; }));
        const qint64 calledAt = clock->elapsedMs();
        // Steps of 250 ms take the four seconds in few turns. The call is noticed a little after
        // it was made, so the measured time may fall short of the real delay; the check allows one
        // step, 3750 ms for a delay of 4000.
        ASSERT_TRUE(waitFor([&] { return page->session().error().has_value(); }, 250)) << c.code;
        EXPECT_GE(clock->elapsedMs() - calledAt, c.minDelayMs - 250) << c.code;
        EXPECT_EQ(*page->session().error(), QString::fromUtf8(c.code));
        EXPECT_EQ(page->view(), View::Failed);
        // The view changes at once but its widgets are swapped over kSwitchMs, so the label is
        // looked for after that time.
        advance(IvraLiveStudyPage::kSwitchMs);
        EXPECT_TRUE(showsText(page, kit::IvraErrors::message(page, *page->session().error()))) << c.code;
        navigator->pop();
        ui::test::settle();
    }
}

TEST_F(LiveFixture, DoneWithNothingMadeFailsInsteadOfWaitingForEver)
{
    signIn();
    open(lectureRequest(true));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    // Finished with no items means there is nothing to play and nothing more to come, so the page
    // must fail, and the set must not be counted.
    writeQuiz(QStringLiteral("done"), 0);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Failed; }));
    EXPECT_EQ(page->session().error(), QStringLiteral("ai_failed"));
    EXPECT_FALSE(page->session().counted());
}

TEST_F(LiveFixture, ASilentServerEndsTheWaitAndTryAgainCallsOnceMore)
{
    signIn();
    open(lectureRequest(true));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !page->session().isHolding(); })); // the answer is in
    // Two minutes of waiting animations are not the point here.
    ui::TickerMode::setEnabled(page, false);
    // Stops one second short of the limit; the next step ends one second past it. The time used up
    // by the waits above has to fit into that margin.
    advance(IvraLiveSession::kStallMs - 1000);
    EXPECT_EQ(page->view(), View::Waiting);
    advance(2000);
    ui::TickerMode::setEnabled(page, true);
    ASSERT_EQ(page->view(), View::Failed);
    EXPECT_EQ(page->session().error(), QStringLiteral("timeout"));

    page->retry();
    EXPECT_EQ(page->view(), View::Waiting);
    // Nothing was ever written to the document, so there is no sign of a server at work and trying
    // again makes a real second call.
    ASSERT_TRUE(waitFor([&] { return callCount() == 2; }));
    // The same document, and the upload is not repeated.
    const Value first = fake->calls[0].data;
    const Value second = fake->calls[1].data;
    EXPECT_EQ(first["docId"], second["docId"]);
    EXPECT_EQ(first["fileUrl"], second["fileUrl"]);
    writeQuiz(QStringLiteral("writing"), 1);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
}

TEST_F(LiveFixture, AFailureAfterSomeItemsEndsLiveModeWithThem)
{
    signIn();
    open(lectureRequest(true, 5));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    writeQuiz(QStringLiteral("writing"), 2, 5);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    auto *player = qobject_cast<IvraQuizPlayer *>(page->currentView());
    ASSERT_TRUE(player);
    ASSERT_TRUE(player->session().live());

    // The promise of 5 is dropped and the 2 questions there become the whole set. That makes index
    // 1 the last question, where the player would otherwise wait for a third.
    writeQuiz(QStringLiteral("failed"), 2, 5);
    ASSERT_TRUE(waitFor([&] { return !player->session().live(); }));
    EXPECT_EQ(page->view(), View::Player) << "the items made stay playable";
    EXPECT_EQ(player->session().count(), 2);
    player->choose(0);
    player->next();
    player->choose(0);
    EXPECT_TRUE(player->session().onLast()) << "the quiz can be finished";
    // The number in the toast is that of the questions made, 2, and not of the 3 that are missing.
    EXPECT_EQ(toastText(), liveText(QStringLiteral("rest_q"), false, QStringLiteral("n"), QStringLiteral("2")));
}

TEST_F(LiveFixture, AWorkingServerKeepsTheWaitOpenAndTryAgainNeverStartsASecondGeneration)
{
    signIn();
    open(lectureRequest(true));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    ASSERT_TRUE(waitFor([&] { return !page->session().isHolding(); })); // the answer is in
    ui::TickerMode::setEnabled(page, false);
    // Status updates without items: each one starts the wait over.
    for (int i = 0; i < 3; ++i) {
        // Each round ends a second before the limit, and three rounds together go far beyond it.
        // The page can still be waiting only if every write restarts the time.
        advance(IvraLiveSession::kStallMs - 1000);
        writeQuiz(QStringLiteral("step %1").arg(i), 0); // any other status: still at work
    }
    EXPECT_EQ(page->view(), View::Waiting);
    advance(IvraLiveSession::kStallMs + 1000);
    ASSERT_EQ(page->session().error(), QStringLiteral("timeout"));

    // The document still says the server is at work: waiting again, no second call.
    page->retry();
    EXPECT_EQ(page->view(), View::Waiting);
    // Gives an unwanted second call five seconds to show up before the count is checked.
    advance(5000);
    EXPECT_EQ(callCount(), 1);
    ui::TickerMode::setEnabled(page, true);
    writeQuiz(QStringLiteral("writing"), 1);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    EXPECT_EQ(callCount(), 1);
}

TEST_F(LiveFixture, TryAgainWhileTheCallRunsWaitsForIt)
{
    signIn();
    // Keeps the call unanswered until its own time limit, so it is still out when the page fails
    // and when it is retried.
    fake->hold = true;
    open(lectureRequest(true));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    // The document stream fails while the call is still out.
    ASSERT_TRUE(await(document().set(
        { { QStringLiteral("live"), ValueMap { { QStringLiteral("status"), QStringLiteral("failed") } } } })));
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Failed; }));
    // The document says "failed" here, so it gives no reason to hold back. It is the call still
    // running that keeps the retry from making another.
    page->retry();
    EXPECT_EQ(page->view(), View::Waiting);
    advance(5000);
    EXPECT_EQ(callCount(), 1);
}

TEST_F(LiveFixture, ACallOutLongWithTheDocumentUnseenSaysTheServerIsOutOfReach)
{
    signIn();
    fake->hold = true;
    open(lectureRequest(true));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    const QString unreached = liveText(QStringLiteral("unreached"));
    // Checks both sides of the limit, one second before and one second after. Only the status line
    // changes; the view stays the same.
    advance(IvraLiveSession::kUnansweredMs - 1000);
    EXPECT_NE(page->statusLine(), unreached);
    advance(2000);
    EXPECT_EQ(page->statusLine(), unreached);
    EXPECT_EQ(page->view(), View::Waiting) << "the wait goes on";

    // Without items the page can't move on to the player, but the document has now been seen, and
    // that alone takes the message away.
    writeQuiz(QStringLiteral("writing"), 0);
    ASSERT_TRUE(waitFor([&] { return page->session().seen(); }));
    EXPECT_NE(page->statusLine(), unreached);
}

TEST_F(LiveFixture, AFailureTakesTheUploadToastBack)
{
    signIn();
    QTemporaryDir files;
    const QString path = files.filePath(QStringLiteral("notes.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("notes");
    file.close();
    // The upload itself succeeds and only the answer refuses, so the toast shown for a finished
    // upload has to be withdrawn again.
    fake->replies = { Value(
        ValueMap { { QStringLiteral("ok"), false }, { QStringLiteral("error"), QStringLiteral("no_text") } }) };
    open({ .quiz = false,
        .fileName = QStringLiteral("notes.pdf"),
        .count = 10,
        .level = QStringLiteral("easy"),
        .source = QStringLiteral("file"),
        .title = QStringLiteral("notes.pdf"),
        .filePath = path });
    ASSERT_TRUE(waitFor([&] { return page->session().error().has_value(); }));
    EXPECT_EQ(page->session().error(), QStringLiteral("no_text"));
    EXPECT_EQ(toastText(), QString()) << "the failure alone";
}

TEST_F(LiveFixture, AFinishedFlashcardSetRefreshesTheCardWidgetOnce)
{
    signIn();
    open(lectureRequest(false));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    // A failed ASSERT in here leaves only the lambda, not the test, so the checks after each call
    // still run.
    const auto writeCards = [&](const QString &status) {
        ASSERT_TRUE(
            await(document(false).set({ { QStringLiteral("live"), ValueMap { { QStringLiteral("status"), status } } },
                { QStringLiteral("fullCardDetails"), QStringLiteral("Questions [A?] [B?] Answers {a} {b}") } })));
        ui::test::settle();
    };
    // Each sync writes the payload, then reloads the widget kinds.
    const auto reloads
        = [&] { return device->fakeHomeWidgets().calls().filter(QStringLiteral("saveWidgetData")).size(); };
    writeCards(QStringLiteral("writing"));
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    // Two cards are enough to play, but the home widget waits for the finished set.
    EXPECT_EQ(reloads(), 0);
    writeCards(QStringLiteral("done"));
    ASSERT_TRUE(waitFor([&] { return reloads() > 0; }));
    // One refresh may write more than once, so the second "done" is compared with this number and
    // not with 1.
    const auto afterFirst = reloads();
    writeCards(QStringLiteral("done"));
    advance(1000);
    EXPECT_EQ(reloads(), afterFirst);
}

TEST_F(LiveFixture, AShortSetIsToldOnce)
{
    signIn();
    open(lectureRequest(true, 12));
    ASSERT_TRUE(waitFor([&] { return callCount() == 1; }));
    writeQuiz(QStringLiteral("done"), 9, 12);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    EXPECT_EQ(toastText(), liveText(QStringLiteral("short_q"), true, QStringLiteral("n"), QStringLiteral("9")));
    // A repeated toast would carry the same text, so the widget itself is compared: the same
    // pointer means that no new one was shown.
    QWidget *shown = messenger.currentSnackBar();
    writeQuiz(QStringLiteral("done"), 9, 12);
    EXPECT_EQ(messenger.currentSnackBar(), shown);
    navigator->pop();
    // Lets the toast run out, because the second half checks that none appears.
    advance(6000);

    // Without a target of the server's, fewer than asked for is no news.
    ASSERT_EQ(toastText(), QString());
    open(lectureRequest(true, 12));
    ASSERT_TRUE(waitFor([&] { return callCount() == 2; }));
    writeQuiz(QStringLiteral("done"), 3);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    EXPECT_EQ(toastText(), QString());
}

TEST_F(LiveFixture, AReopenedPageFollowsOnlyTheDocument)
{
    signIn();
    // Both writeQuiz() and reopen() work on the fixture's id, so it is set by hand before either
    // of them.
    id = QStringLiteral("ready1");
    writeQuiz(QStringLiteral("done"), 3);
    reopen(true);
    ASSERT_TRUE(waitFor([&] { return page->view() == View::Player; }));
    // The page was opened without a parked request, so the set counts as made elsewhere and
    // neither counter may go up.
    EXPECT_FALSE(page->session().startedHere());
    EXPECT_FALSE(page->session().counted());
    EXPECT_EQ(base::FFAppState::instance().TodaysCompleted(), 0);
    navigator->pop();
    ui::test::settle();

    // Nothing there: it gives up after 8 s, without a way to try again.
    id = QStringLiteral("missing1");
    reopen(true);
    // With the limit at 8000 ms, the page still waits at 7900 and has given up at 8100.
    advance(IvraLiveSession::kReopenCheckMs - 100);
    EXPECT_EQ(page->view(), View::Waiting);
    advance(200);
    EXPECT_EQ(page->session().error(), QStringLiteral("ai_failed"));
    EXPECT_TRUE(fake->calls.isEmpty());
}

} // namespace
} // namespace ivra::study::test
