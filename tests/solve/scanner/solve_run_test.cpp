/*
 * Drives typed and photo solves through the scanner page and checks what each leaves behind: the
 * request sent, the route stack, the stored documents and the snack bar. A test scripts the
 * callable server, opens the scanner, starts a solve and then waits for its effects. Two kinds of
 * waiting are kept apart: waitFor lets the local server's replies arrive while virtual time stands
 * still, and env.clock().advance moves virtual time, which is how the time limits are reached.
 * Loops over several cases build a new router for each round, while the server's request list and
 * the stored documents carry on growing.
 */
#include "solve_env.h"

#include <solve/scanner/scanner_capture_stage.h>
#include <solve/screens/solve_texts.h>
#include <solve/solving/call_academic_cloud_function.h>
#include <solve/solving/solve_prompts.h>
#include <solve/solving/solve_run.h>

#include <base/route_params.h>

#include <QPlainTextEdit>

namespace ivra::solve::test {
namespace {

// Compared as a whole both in the solution page's "detailed" query and in the stored
// "detailedSolution", so it must pass through a solve unchanged.
const QString kRunAnswer
    = QStringLiteral("Content: 2+2 Title: Sums Subject: Maths Detailed Answer: add. Final Answer: 4");

// The helpers need openScanner() first: router is null until then, and scanner() only finds a
// widget that is already in the window.
class SolveRunTest : public SolveTest {
protected:
    const QByteArray m_photo = jpegPhoto();

    // Returns without waiting for the solve; the caller waits for the effect it is interested in.
    void typeAndSubmit(const QString &question)
    {
        scanner()->modeManual();
        scanner()->captureStage()->questionField()->setPlainText(question);
        scanner()->submitType();
    }
    // Puts a photo under review without using the camera or the gallery, so that solveTurbo() or
    // solveDeep() can follow directly.
    void reviewPhoto()
    {
        scanner()->model().review(
            { .name = {}, .bytes = m_photo, .height = {}, .width = {}, .blurHash = {}, .originalFilename = {} },
            QString::fromLatin1(m_photo.toBase64()));
        // The model was changed from outside the widget, so the widget is rebuilt by hand.
        scanner()->rebuild();
        base::FFAppState::instance().setPhotoBase64(QString::fromLatin1(m_photo.toBase64()));
    }
    // Gives nullopt when the current route lacks the key, which is how a test tells a missing
    // parameter from one that is present.
    [[nodiscard]] std::optional<QString> query(const QString &key) const
    {
        return router->currentState()->queryParameter(key);
    }
    // The documents holding only the start time and their owner, and the answer documents.
    [[nodiscard]] std::pair<int, std::vector<ValueMap>> startsAndAnswers() const
    {
        int starts = 0;
        std::vector<ValueMap> answers;
        for (const ValueMap &doc : problems()) {
            QStringList keys = doc.keys();
            // Sorted so that the comparison below does not depend on the order in which the
            // document lists its fields.
            keys.sort();
            // The match has to be exact: an answer document holds "timeReq1" and "uid" too, and
            // only its further fields tell it from a start.
            if (keys == QStringList { "timeReq1", "uid" })
                ++starts;
            else
                answers.push_back(doc);
        }
        return { starts, answers };
    }
};

// Follows one typed solve from the question field to the stored answer, then repeats it to see
// which totals grow.
TEST_F(SolveRunTest, TypedQuestionIsStoredCountedAndShown)
{
    server.answer("processAcademicText", kRunAnswer);
    openScanner();
    const QString question = QStringLiteral("  what is 2+2? ");
    typeAndSubmit(question);
    // The spaces at both ends are part of the check: the question is kept as typed, not trimmed.
    EXPECT_EQ(base::FFAppState::instance().typedProblem(), question);
    ASSERT_TRUE(waitFor([&] { return router->location().startsWith("/soltiionpage2"); }));

    // The scanner stays beneath the solution, which lets the pop further down return to it for the
    // second solve.
    EXPECT_EQ(stack(), (QStringList { "scanner4", "soltiionpage2" })) << "the wait page gives way to the solution";
    EXPECT_EQ(query("detailed"), kRunAnswer);
    EXPECT_EQ(query("qManual"), question);
    EXPECT_FALSE(query("qImage"));
    EXPECT_EQ(server.calledFunctions(), QStringList { "processAcademicText" });
    // The question follows the prompt directly, with its own leading spaces and no separator
    // added.
    EXPECT_EQ(server.sentData(),
        QStringList { Value(ValueMap { { "prompt", solvePromptTyped() + question } }).toJsonText() });

    const auto [starts, answers] = startsAndAnswers();
    EXPECT_EQ(starts, 1);
    ASSERT_EQ(answers.size(), 1u);
    const ValueMap &answer = answers.front();
    EXPECT_EQ(answer.value("detailedSolution"), Value(kRunAnswer));
    EXPECT_EQ(answer.value("uid"), Value(backend::Session::instance().uid()));
    // Microseconds become whole seconds here. Virtual time did not move while the reply was
    // awaited, so start and end are the same second and the duration, "timeReq", is 0.
    const qint64 now = env.clock().nowMicros() / 1'000'000;
    EXPECT_EQ(answer.value("timeReq1"), Value(now));
    EXPECT_EQ(answer.value("timeReq2"), Value(now));
    EXPECT_EQ(answer.value("timeReq"), Value(0));
    EXPECT_TRUE(answer.value("timeCreated").isTimestamp());
    EXPECT_EQ(userDocument().value("numberOfProbelms"), Value(1));
    EXPECT_EQ(userDocument().value("timeReq"), Value(ValueList { 0 }));

    // A second solve of the same length counts again but adds its seconds only once.
    router->pop();
    ui::test::settle();
    typeAndSubmit(question);
    // Waits for the stored count, because that shows the second solve has been recorded and not
    // merely sent.
    ASSERT_TRUE(waitFor([&] { return userDocument().value("numberOfProbelms") == Value(2); }));
    EXPECT_EQ(userDocument().value("timeReq"), Value(ValueList { 0 }));
    EXPECT_EQ(startsAndAnswers().first, 2);
}

// Runs the fast and the thorough photo solve with the same photo; they differ in the function
// called and in the payload, where only the thorough one carries "errorCodes".
TEST_F(SolveRunTest, PhotoSolvesSendTheirPayloadsAndReplaceTheStack)
{
    const QString base64 = QString::fromLatin1(m_photo.toBase64());
    const struct {
        const char *name;
        bool deep;
        QString function;
        Value sent;
    } cases[] = {
        { "fast", false, "solveAcademicProblemFromImage",
            ValueMap { { "prompt", solvePromptTurbo() }, { "base64String", base64 } } },
        { "thorough", true, "solveAcademicProblemFromImagePro",
            ValueMap { { "prompt", solvePromptReviDodiv() }, { "errorCodes", true }, { "base64String", base64 } } },
    };
    server.answer("solveAcademicProblemFromImage", kRunAnswer);
    server.answer("solveAcademicProblemFromImagePro", kRunAnswer);
    for (const auto &c : cases) {
        openScanner();
        reviewPhoto();
        if (c.deep)
            scanner()->solveDeep();
        else
            scanner()->solveTurbo();
        ASSERT_TRUE(waitFor([&] { return router->location().startsWith("/soltiionpage2"); })) << c.name;
        // Unlike a typed solve, a photo solve leaves no scanner underneath the solution.
        EXPECT_EQ(stack(), QStringList { "soltiionpage2" }) << c.name;
        EXPECT_EQ(query("detailed"), kRunAnswer) << c.name;
        EXPECT_EQ(query("base64String"), base64) << c.name;
        // The photo travels inside the route's query as text, so it is decoded again and compared
        // byte for byte with the one put under review.
        const auto photo = base::deserializeUploadedFile(query("qImage").value_or(QString()));
        ASSERT_TRUE(photo.ok()) << c.name;
        EXPECT_EQ(photo->bytes, m_photo) << c.name;
        // The server keeps the requests of earlier rounds, so this round's call is the last one.
        EXPECT_EQ(server.calledFunctions().last(), c.function) << c.name;
        EXPECT_EQ(server.sentData().last(), c.sent.toJsonText()) << c.name;
        EXPECT_TRUE(base::FFAppState::instance().photoBase64().isEmpty()) << c.name;
        // The old pages must be gone before the next round, since scanner() takes the first
        // scanner it finds in the window. The pointer is cleared because TearDown deletes router
        // as well, and deleting null does nothing.
        delete router;
        router = nullptr;
    }
    // Both rounds wrote to the same store, hence two answers and a count of 2.
    EXPECT_EQ(startsAndAnswers().second.size(), 2u);
    EXPECT_EQ(userDocument().value("numberOfProbelms"), Value(2));
}

// Covers failures of the call itself as well as replies that arrive but hold no usable answer.
TEST_F(SolveRunTest, FailedSolveStoresNothingShowsTheMessageAndLeavesNoWaitPage)
{
    // The code selects the message expected from IvraErrors, and an empty code stands for a
    // failure that names none. The first case sets text because a typed timeout is worded
    // differently from the "timeout" code.
    const struct {
        const char *name;
        SolveModel model;
        std::function<void(CallableServer &)> script;
        QString code;
        QString text = {}; // when not the code's own message
    } cases[] = {
        { "typed, deadline", SolveModel::Typed,
            [](CallableServer &s) { s.fail("processAcademicText", 504, "DEADLINE_EXCEEDED"); }, "timeout",
            _x(QStringLiteral("no_reply")) },
        { "typed, not text", SolveModel::Typed,
            [](CallableServer &s) {
                // The result is an object where a string is expected, so it counts as a failure
                // although the HTTP status is 200.
                s.answer("processAcademicText", ValueMap { { "answer", kRunAnswer } });
            },
            "" },
        { "fast, unavailable", SolveModel::Turbo,
            [](CallableServer &s) { s.fail("solveAcademicProblemFromImage", 503, "UNAVAILABLE"); }, "" },
        { "fast, no answer", SolveModel::Turbo, [](CallableServer &s) { s.drop("solveAcademicProblemFromImage"); },
            "network" },
        { "fast, blank", SolveModel::Turbo, [](CallableServer &s) { s.answer("solveAcademicProblemFromImage", "  "); },
            "" },
        { "thorough, FAILED with a code", SolveModel::ReviDodiv,
            [](CallableServer &s) { s.answer("solveAcademicProblemFromImagePro", "FAILED:timeout"); }, "timeout" },
        { "thorough, ok false", SolveModel::ReviDodiv,
            [](CallableServer &s) { s.answer("solveAcademicProblemFromImagePro", R"({"ok":false})"); }, "" },
    };
    int calls = 0;
    for (const auto &c : cases) {
        // Scripts stay in the server, so a later case for the same function replaces the earlier
        // reply.
        c.script(server);
        openScanner();
        if (c.model == SolveModel::Typed) {
            typeAndSubmit(QStringLiteral("2+2"));
        } else {
            reviewPhoto();
            c.model == SolveModel::Turbo ? scanner()->solveTurbo() : scanner()->solveDeep();
        }
        ++calls;
        // Both conditions are needed: the request count shows that this case's call reached the
        // server, and the stack shows that the wait page has closed again.
        ASSERT_TRUE(waitFor([&] {
            return server.calledFunctions().size() >= calls && stack() == QStringList { "scanner4" };
        })) << c.name
            << " " << stack().join(',').toStdString();
        // If 3 requests came before the dropped one, its repeat makes 5 while calls is 4. Taking
        // over the 5 makes the next case wait for a sixth request instead of being satisfied by
        // the repeat.
        calls = int(server.calledFunctions().size()); // a dropped request is sent again once
        ASSERT_TRUE(waitFor([&] { return !snackBarText().isEmpty(); })) << c.name;
        EXPECT_EQ(snackBarText(), c.text.isEmpty() ? kit::IvraErrors::message(router, c.code) : c.text) << c.name;
        EXPECT_TRUE(scanner()) << c.name << ": the scanner stays open";
        // A bar left on screen would satisfy the next case's wait with the old text.
        messenger->hideCurrentSnackBar();
        delete router;
        router = nullptr;
    }
    // The case before the last one gave "timeout"; the last one names no code, so nothing of the
    // earlier one may remain.
    EXPECT_EQ(kit::IvraErrors::lastCode, std::nullopt) << "left by the last thorough call";
    const auto [starts, answers] = startsAndAnswers();
    // The start time is written even for a solve that fails, once for each of the seven cases; the
    // repeated request adds none.
    EXPECT_EQ(starts, 7);
    EXPECT_TRUE(answers.empty());
    EXPECT_FALSE(userDocument().contains("numberOfProbelms"));
    EXPECT_FALSE(userDocument().contains("timeReq"));
}

// Leaves the scanner in the middle of a call and lets the answer come afterwards: it must still be
// stored and counted, but must not touch the navigation.
TEST_F(SolveRunTest, SolveWhoseScannerClosedIsStoredAndOpensNothing)
{
    // No reply is scripted: each call waits for the test's answer.
    const struct {
        const char *name;
        SolveModel model;
    } cases[] = { { "typed", SolveModel::Typed }, { "fast", SolveModel::Turbo } };
    int solved = 0;
    for (const auto &c : cases) {
        openScanner();
        if (c.model == SolveModel::Typed) {
            typeAndSubmit(QStringLiteral("2+2"));
        } else {
            reviewPhoto();
            scanner()->solveTurbo();
        }
        ASSERT_TRUE(waitFor([&] { return server.calledFunctions().size() == solved + 1; })) << c.name;
        // A QPointer turns null when its widget is destroyed, so it can prove below that the
        // scanner is really gone and not just hidden.
        const QPointer<ScannerivraaiWidget> closing = scanner();
        router->go("/");
        env.clock().advance(1000);
        ui::test::settle();
        ASSERT_FALSE(closing) << c.name << ": the scanner closed while the call runs";

        server.answerLatest(kRunAnswer);
        ++solved;
        // No page opens that could be waited for, so the stored answer is the sign that the solve
        // has finished.
        ASSERT_TRUE(waitFor([&] { return int(startsAndAnswers().second.size()) == solved; })) << c.name;
        EXPECT_EQ(userDocument().value("numberOfProbelms"), Value(solved)) << c.name;
        ui::test::settle();
        EXPECT_EQ(stack(), QStringList { "_initialize" }) << c.name << ": nothing opens";
        EXPECT_EQ(snackBarText(), "") << c.name;
        delete router;
        router = nullptr;
    }
}

// Checks both sides of the limit: nothing is shown at 59,999 ms, and the message comes with the
// next millisecond, at 60,000.
TEST_F(SolveRunTest, ATypedQuestionTheServerNeverAnswersSaysSoAfterAMinute)
{
    // No reply is scripted: the server stays silent.
    openScanner();
    typeAndSubmit(QStringLiteral("2+2"));
    // The request must have reached the server before virtual time moves, so that the minute
    // passes while the call is open.
    ASSERT_TRUE(waitFor([&] { return server.calledFunctions().size() == 1; }));
    env.clock().advance(59'999);
    ui::test::settle();
    EXPECT_EQ(snackBarText(), "");
    env.clock().advance(1);
    ASSERT_TRUE(waitFor([&] { return !snackBarText().isEmpty(); }));
    EXPECT_EQ(snackBarText(), _x(QStringLiteral("no_reply")));
    // The check above ties the message to its text key; this one pins the English wording.
    EXPECT_EQ(snackBarText(), QStringLiteral("The server didn’t answer in time. Please try again."));
    EXPECT_EQ(stack(), QStringList { "scanner4" }) << "the wait page is gone";
}

// Calls the function directly, without a scanner, so that its return value and the error code can
// be seen separately.
TEST_F(SolveRunTest, ThoroughCallGivesUpAfterNineMinutesWithTheTimeoutCode)
{
    // The server never answers this function.
    std::optional<QString> result;
    QCoro::Task<> waiting = ivra::test::collect(
        callAcademicCloudFunction(&firebase::Functions::instance(), QStringLiteral("QUJD")), &result);
    ASSERT_TRUE(waitFor([&] { return server.calledFunctions().size() == 1; }));
    // Nine minutes are 9 * 60 * 1000 = 540,000 ms; this stops one millisecond short.
    env.clock().advance(539'999);
    EXPECT_FALSE(result);
    env.clock().advance(1);
    ASSERT_TRUE(waitFor([&] { return result.has_value(); }));
    // The result carries no reason of its own; the code is left in IvraErrors::lastCode, which
    // SetUp clears before each test.
    EXPECT_EQ(result, QStringLiteral("FAILED"));
    EXPECT_EQ(kit::IvraErrors::lastCode, QStringLiteral("timeout"));
}

TEST_F(SolveRunTest, SignedOutStudentIsAskedToSignInAndNothingIsWritten)
{
    server.answer("processAcademicText", kRunAnswer);
    openScanner();
    // The sign-out comes after the scanner has opened, so it is the submit that has to notice the
    // missing session.
    QCoro::waitFor(app::appServices().auth.signOut());
    ui::test::settle();
    ASSERT_FALSE(backend::Session::instance().loggedIn());
    typeAndSubmit(QStringLiteral("2+2"));
    ui::test::settle();
    EXPECT_EQ(snackBarText(), kit::IvraErrors::message(router, QStringLiteral("auth")));
    // A reply was scripted, so an empty list means that the call was held back and not that it
    // failed.
    EXPECT_TRUE(server.calledFunctions().isEmpty());
    // Looks at all the documents, since not even a start time may be written here.
    EXPECT_TRUE(problems().empty());
}

// Without a server the student hears that none is set up, not that the internet failed, and
// the log names both places the URL can be given.
TEST_F(SolveRunTest, UnconfiguredServerIsNamedAsSuch)
{
    // The server member set this variable when the fixture was built, so it has to be removed
    // again before the solve.
    qunsetenv("IVRA_FUNCTIONS_URL");
    openScanner();
    typeAndSubmit(QStringLiteral("2+2"));
    ASSERT_TRUE(waitFor([&] { return !snackBarText().isEmpty(); }));
    EXPECT_EQ(snackBarText(), kit::IvraErrors::message(router, kit::IvraErrors::kNotConfigured));
    // Guards against the two codes sharing one text, in which case the check above would prove
    // little.
    EXPECT_NE(snackBarText(), kit::IvraErrors::message(router, kit::IvraErrors::kNetwork));
    EXPECT_TRUE(logs.contains("IVRA_FUNCTIONS_URL") && logs.contains("ivra_functions_url"))
        << logs.lines().join('\n').toStdString();
    EXPECT_TRUE(startsAndAnswers().second.empty());
}

TEST_F(SolveRunTest, EmptyQuestionIsRefusedButSpacesAreSent)
{
    server.answer("processAcademicText", kRunAnswer);
    openScanner();
    typeAndSubmit(QString());
    // Read without waiting: the refusal is already on screen when submitType() returns.
    EXPECT_EQ(snackBarText(), QStringLiteral("Empty."));
    EXPECT_EQ(stack(), QStringList { "scanner4" });
    typeAndSubmit(QStringLiteral("   "));
    ASSERT_TRUE(waitFor([&] { return router->location().startsWith("/soltiionpage2"); }));
    // Two submits but one request: the empty question never reached the server, and the one made
    // of spaces did.
    EXPECT_EQ(server.calledFunctions().size(), 1);
}

} // namespace
} // namespace ivra::solve::test
