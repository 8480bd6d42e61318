/*
 * Pins down the text sent to the academic cloud function and the way its replies are read. The
 * prompts are compared by length, spacing and telling fragments instead of in full, so an
 * accidental edit shows up without a second copy of the text. The reply and payload tests are
 * plain calls with no server: a table of replies goes through readAcademicReply(), and
 * academicPayload() is checked for its keys and their order.
 */
#include <solve/solving/call_academic_cloud_function.h>
#include <solve/solving/solve_prompts.h>

#include <firebase/functions.h>

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace ivra::solve {
namespace {

// Every run of two or more spaces with the text just before it.
QStringList spaceRuns(const QString &prompt)
{
    QStringList runs;
    // A run needs a word before it, so spaces at the very start of a prompt would not be listed.
    // Single spaces are not listed either.
    QRegularExpression run(QStringLiteral("(\\S+) {2,}"));
    for (auto it = run.globalMatch(prompt); it.hasNext();) {
        const auto match = it.next();
        // The whole match less the word leaves the number of spaces: "Answer:" followed by four
        // spaces becomes "Answer:+4".
        runs << match.captured(1) + u'+' + QString::number(match.capturedLength() - match.capturedLength(1));
    }
    return runs;
}

TEST(SolvePrompts, AreSentExactly)
{
    // Lengths are in UTF-16 units. They catch an added or lost character that none of the
    // fragments below covers.
    EXPECT_EQ(solvePromptTurbo().size(), 736);
    EXPECT_EQ(solvePromptReviDodiv().size(), 572);
    EXPECT_EQ(solvePromptTyped().size(), 883);

    // The list keeps the order of the prompt, so a run that moves fails as well as one that grows
    // or shrinks.
    EXPECT_EQ(spaceRuns(solvePromptTurbo()),
        (QStringList { "follows:+2", ">+2", "short).>+2", "words).>+2", "Answer:+4", "calculations.+4", "concept.+4",
            "(briefly).+3" }));
    EXPECT_TRUE(solvePromptTurbo().contains(QStringLiteral("text. >  Title")));
    EXPECT_TRUE(solvePromptTurbo().endsWith(QStringLiteral("including all sections")));

    EXPECT_EQ(spaceRuns(solvePromptReviDodiv()),
        (QStringList { "follows:+2", "Answer:+4", "calculations.+4", "concept.+4", "(briefly).+3" }));
    EXPECT_TRUE(solvePromptReviDodiv().contains(QStringLiteral("words).> Detailed")));
    EXPECT_TRUE(solvePromptReviDodiv().endsWith(QStringLiteral("special characters")));

    EXPECT_EQ(spaceRuns(solvePromptTyped()),
        (QStringList { "follows:+3", ">+3", "short).>+3", "words).>+3", "Answer:+5", "calculations.+5", "concept.+5",
            "(briefly).+4" }));
    // The typed prompt mixes three curly apostrophes with a straight one, as in "don't" on the
    // next line. Tidying them to one kind would change what is sent.
    EXPECT_EQ(solvePromptTyped().count(QChar(0x2019)), 3);
    EXPECT_TRUE(solvePromptTyped().contains(QStringLiteral("(don't use stars")));
    EXPECT_TRUE(solvePromptTyped().contains(QStringLiteral("explanation)the question is: ")));
    // The question is appended straight after this, so the single closing space has to stay.
    // spaceRuns() would not notice its loss.
    EXPECT_TRUE(solvePromptTyped().endsWith(QStringLiteral("is: ")));

    for (const QString &prompt : { solvePromptTurbo(), solvePromptReviDodiv(), solvePromptTyped() })
        EXPECT_FALSE(prompt.contains(u'\n'));
}

TEST(AcademicReply, FollowsTheReplyRules)
{
    // A failure becomes the text "FAILED", with a code only where one is known. "FAILED:" yields
    // an empty code, which is not the same as no code. A JSON text counts as a failure only in its
    // compact form: with a space after the colon it passes through as an answer. A call that got
    // no answer is a network error, while an answered "unavailable" carries no code.
    const struct {
        const char *name;
        Result<Value> reply;
        QString text;
        std::optional<QString> code;
    } cases[] = {
        { "answer", Value("Title: Motion"), "Title: Motion", std::nullopt },
        { "code after the colon", Value("FAILED:deadline"), "FAILED", QStringLiteral("deadline") },
        { "trimmed code", Value("FAILED: timeout \n"), "FAILED", QStringLiteral("timeout") },
        { "no code", Value("FAILED"), "FAILED", std::nullopt },
        { "empty code", Value("FAILED:"), "FAILED", QString() },
        { "ok false", Value(R"({"ok":false,"error":"x"})"), "FAILED", std::nullopt },
        { "ok false as a map", Value(ValueMap { { "ok", false } }), "FAILED", std::nullopt },
        { "ok: false with a space", Value(R"({"ok": false})"), R"({"ok": false})", std::nullopt },
        { "spaces", Value("   "), "FAILED", std::nullopt },
        { "null", Value(), "FAILED", std::nullopt },
        { "deadline", Error { "deadline-exceeded", "late", {} }, "FAILED", QStringLiteral("timeout") },
        { "not answered", firebase::callNotAnswered("refused"), "FAILED", QStringLiteral("network") },
        { "unavailable answered", Error { "unavailable", "down", {} }, "FAILED", std::nullopt },
        { "internal", Error { "internal", "boom", {} }, "FAILED", std::nullopt },
        { "not found", Error { "not-found", "no such function", {} }, "FAILED", std::nullopt },
        { "unauthenticated", Error { "unauthenticated", "who", {} }, "FAILED", QStringLiteral("auth") },
        { "other code", Error { "invalid-argument", "bad", {} }, "FAILED", std::nullopt },
    };
    for (const auto &c : cases) {
        const AcademicReply reply = readAcademicReply(c.reply);
        EXPECT_EQ(reply.text, c.text) << c.name;
        EXPECT_EQ(reply.errorCode, c.code) << c.name;
    }
}

TEST(AcademicReply, PayloadKeepsItsKeyOrderAndLeavesOutBlanks)
{
    // Both values are trimmed. The PDF address comes before the image in the payload although it
    // is the second argument.
    const ValueMap full = academicPayload(QStringLiteral("  QUJD \n"), QStringLiteral(" https://x/y.pdf "));
    EXPECT_EQ(full.keys(), (QStringList { "prompt", "errorCodes", "pdfUrl", "base64String" }));
    EXPECT_EQ(full.value("base64String"), Value("QUJD"));
    EXPECT_EQ(full.value("pdfUrl"), Value("https://x/y.pdf"));
    EXPECT_EQ(full.value("errorCodes"), Value(true));
    // Blank, null and absent values are treated alike: the key is left out, not sent empty.
    EXPECT_EQ(academicPayload(QStringLiteral("  "), QString()).keys(), (QStringList { "prompt", "errorCodes" }));
    EXPECT_EQ(academicPayload(std::nullopt, QStringLiteral(" ")).keys(), (QStringList { "prompt", "errorCodes" }));
}

} // namespace
} // namespace ivra::solve
