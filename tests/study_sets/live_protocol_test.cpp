/*
 * Checks the rules of live generation that need no page, clock or store: how a lecture becomes a
 * request, how a request becomes an upload path and call data, and how answers, call errors and
 * the generation document are read back. The functions are called directly with fixed input,
 * mostly in tables whose failures print the case. The page tests rely on the same rules, so a
 * change to a key, code or limit here shows up there too.
 */
#include <study_sets/engine/api/live_request.h>
#include <study_sets/engine/live_protocol.h>

#include <firebase/functions.h>

#include <gtest/gtest.h>

namespace ivra::study {
namespace {

// A single unbroken run of letters, so trimming takes nothing away and the length is exactly
// units.
IvraLiveLecture lectureOf(int units)
{
    return IvraLiveLecture(QStringLiteral("Cells"), QString(units, u'a'), QString());
}

TEST(LiveLectureTest, MaxCountStepsByFiveWithinTenAndHundred)
{
    // The results fit one item per 150 characters, rounded down to a multiple of five and kept
    // within 10 and 100. For 7499 that is 49, so 45; one character more gives 50. For 1499 it is
    // 9, raised to 10, and for 40000 it is 266, cut to 100.
    const struct {
        int units;
        int maxCount;
    } cases[] = { { 0, 10 }, { 1499, 10 }, { 7499, 45 }, { 7500, 50 }, { 14999, 95 }, { 15000, 100 }, { 40000, 100 } };
    for (const auto &c : cases)
        EXPECT_EQ(lectureOf(c.units).maxCount(), c.maxCount) << c.units;
}

TEST(LiveLectureTest, ReadyNeedsFortyLettersAfterWhitespaceIsGone)
{
    // With its spaces this is well over 40 characters long, but only the 39 letters count.
    const QString spaced = QString(39, u'x').split(QString()).join(u' ');
    EXPECT_FALSE(IvraLiveLecture({}, spaced, {}).ready());
    // The tab adds nothing; the "y" is the fortieth letter.
    EXPECT_TRUE(IvraLiveLecture({}, spaced + QStringLiteral("\ty"), {}).ready());
    // The summary stands in for an empty transcript, and only then.
    EXPECT_TRUE(IvraLiveLecture({}, QStringLiteral("   "), QString(40, u's')).ready());
    // One letter is far too little to be ready, yet it is not empty, so the transcript is used,
    // trimmed, and the summary ignored.
    EXPECT_EQ(IvraLiveLecture({}, QStringLiteral(" t "), QStringLiteral("s")).text(), QStringLiteral("t"));
}

TEST(LiveLectureTest, RequestClampsTheCountAndWritesTheLectureText)
{
    const IvraLiveLecture lecture(QStringLiteral("  "), QString(9000, u'w'), QString()); // maxCount 60
    ASSERT_EQ(lecture.maxCount(), 60);
    // The upper limit is the lecture's own maxCount, here 9000 / 150 = 60. The lower one is 1 and
    // not the 10 below which maxCount never falls.
    EXPECT_EQ(lecture.request(200, QStringLiteral("hard"), true).count, 60);
    EXPECT_EQ(lecture.request(0, QStringLiteral("hard"), true).count, 1);

    const IvraLiveRequest request
        = IvraLiveLecture(QStringLiteral(" Cells "), QStringLiteral(" Mitosis ") + QString(40, u'm'), {})
              .request(12, QStringLiteral("easy"), false, true);
    EXPECT_FALSE(request.quiz);
    EXPECT_TRUE(request.trueFalse);
    EXPECT_EQ(request.fileName, QStringLiteral("lecture.txt"));
    EXPECT_EQ(request.source, QStringLiteral("lecture"));
    EXPECT_EQ(request.title, QStringLiteral("Cells"));
    EXPECT_EQ(request.level, QStringLiteral("easy"));
    // The uploaded text is a heading with the trimmed title, a blank line, the trimmed transcript
    // and a closing line break.
    EXPECT_EQ(QString::fromUtf8(request.bytes),
        QStringLiteral("Lecture: Cells\n\nMitosis ") + QString(40, u'm') + QStringLiteral("\n"));
    EXPECT_EQ(IvraLiveLecture({}, QString(50, u'x'), {}).request(5, {}, true).title, QStringLiteral("Lecture"));
}

TEST(LiveProtocolTest, ExtensionKeepsLowerLettersAndDigitsAfterTheLastDot)
{
    // A dot at the very start or end gives no extension. Characters other than plain letters and
    // digits are dropped one by one, so "jpé" becomes "jp" instead of being refused.
    const struct {
        const char *name;
        const char *extension;
    } cases[] = {
        { "Notes.Final.PDF", "pdf" },
        { ".bashrc", "" },
        { "README", "" },
        { "scan (1).jpé", "jp" },
        { "archive.tar.GZ", "gz" },
        { "trailing.", "" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(LiveProtocol::extension(QString::fromUtf8(c.name)), QString::fromUtf8(c.extension)) << c.name;
}

TEST(LiveProtocolTest, UploadPathAndContentType)
{
    // Only the extension of the user's file name survives; the number becomes the name. Without an
    // extension the dot is left out as well.
    EXPECT_EQ(LiveProtocol::uploadPath(QStringLiteral("u1"), 1700000000123456, QStringLiteral("Notes.Final.PDF")),
        QStringLiteral("users/u1/uploads/1700000000123456.pdf"));
    EXPECT_EQ(LiveProtocol::uploadPath(QStringLiteral("u1"), 7, QStringLiteral("README")),
        QStringLiteral("users/u1/uploads/7"));
    EXPECT_EQ(LiveProtocol::contentType(QStringLiteral("users/u1/uploads/7.pdf")), QStringLiteral("application/pdf"));
    EXPECT_EQ(LiveProtocol::contentType(QStringLiteral("users/u1/uploads/7.txt")), QStringLiteral("text/plain"));
    EXPECT_EQ(
        LiveProtocol::contentType(QStringLiteral("users/u1/uploads/7")), QStringLiteral("application/octet-stream"));
    // An unknown extension is treated like a missing one.
    EXPECT_EQ(LiveProtocol::contentType(QStringLiteral("users/u1/uploads/7.qqzzx")),
        QStringLiteral("application/octet-stream"));
}

TEST(LiveProtocolTest, CallDataHasExactlyTheProtocolKeysInOrder)
{
    const IvraLiveRequest request { .quiz = false,
        .fileName = QStringLiteral("a.pdf"),
        .count = 15,
        .trueFalse = false,
        .level = QStringLiteral("mixed"),
        .source = QStringLiteral("file"),
        .title = QStringLiteral("a.pdf") };
    const ValueMap data
        = LiveProtocol::callData(request, QStringLiteral("d1"), QStringLiteral("file:///x"), QStringLiteral("zh_Hant"));
    // The keys are compared as a list, so a changed order fails as well as an extra key. The title
    // is set in the request but isn't sent, and trueFalse travels as "type".
    EXPECT_EQ(
        data.keys(), QStringList({ "docId", "fileUrl", "fileName", "count", "type", "level", "source", "locale" }));
    EXPECT_EQ(data.value(QStringLiteral("count")), Value(qint64(15)));
    EXPECT_EQ(data.value(QStringLiteral("type")), Value(QStringLiteral("mcq")));
    EXPECT_EQ(data.value(QStringLiteral("locale")), Value(QStringLiteral("zh_Hant")));
    EXPECT_EQ(LiveProtocol::callName(true), QStringLiteral("liveQuiz"));
    EXPECT_EQ(LiveProtocol::callName(false), QStringLiteral("liveFlashcards"));
}

TEST(LiveProtocolTest, AnswersAndCallFailuresBecomeCodes)
{
    const auto answer = [](const char *json) { return Value::parseJson(QByteArray(json)).value(); };
    // There are three outcomes: a code, an empty string for a failure without a reason, and no
    // value for success. Callers must test for a value, not for an empty text.
    EXPECT_EQ(LiveProtocol::answerError(answer(R"({"ok": false, "error": "too_long"})")), QStringLiteral("too_long"));
    EXPECT_EQ(LiveProtocol::answerError(answer(R"({"ok": false})")), QString());
    EXPECT_EQ(LiveProtocol::answerError(answer(R"({"ok": true, "error": "x"})")), std::nullopt);
    // Only a real false is a failure. The number 0 passes, and so does an answer that isn't a map
    // at all.
    EXPECT_EQ(LiveProtocol::answerError(answer(R"({"ok": 0})")), std::nullopt);
    EXPECT_EQ(LiveProtocol::answerError(answer(R"("fine")")), std::nullopt);

    // Two codes have a message of their own; the others in the table, the empty one included, fall
    // back to "ai_failed".
    const struct {
        const char *code;
        const char *shown;
    } codes[] = { { "deadline-exceeded", "timeout" }, { "unauthenticated", "auth" }, { "unavailable", "ai_failed" },
        { "not-found", "ai_failed" }, { "internal", "ai_failed" }, { "", "ai_failed" } };
    for (const auto &c : codes)
        EXPECT_EQ(LiveProtocol::callErrorCode(Error { QString::fromUtf8(c.code), {}, {} }), QString::fromUtf8(c.shown))
            << c.code;
    // A call that got no answer is told apart from one that came back with an error code.
    EXPECT_EQ(
        LiveProtocol::callErrorCode(firebase::callNotAnswered(QStringLiteral("refused"))), QStringLiteral("network"));
    // The delay drops from 4000 to 1000 at exactly 5000, so a call that fails quickly is held back
    // longer than one that took its time.
    EXPECT_EQ(LiveProtocol::callFailureDelayMs(2000), 4000);
    EXPECT_EQ(LiveProtocol::callFailureDelayMs(4999), 4000);
    EXPECT_EQ(LiveProtocol::callFailureDelayMs(5000), 1000);
}

TEST(LiveProtocolTest, ReadsTheGenerationDocumentLeniently)
{
    const auto read = [](const char *json, bool quiz) {
        return LiveProtocol::read(Value::parseJson(QByteArray(json)).value().toMap(), quiz);
    };
    const LiveDocument bare = read("{}", true);
    EXPECT_EQ(bare.status, QStringLiteral("done")); // no "live" counts as finished
    EXPECT_EQ(bare.made, 0);
    EXPECT_EQ(bare.target, std::nullopt);

    const LiveDocument failed = read(R"({"live": {"status": "failed"}})", true);
    EXPECT_TRUE(failed.failed());
    // A failure without a reason still gets a code, so there is something to show.
    EXPECT_EQ(failed.error, QStringLiteral("ai_failed"));
    EXPECT_EQ(read(R"({"live": {"status": "failed", "error": "no_text"}})", true).error, QStringLiteral("no_text"));
    // A status of another type is turned into text, but a "live" that isn't a map counts as
    // absent.
    EXPECT_EQ(read(R"({"live": {"status": 3}})", true).status, QStringLiteral("3"));
    EXPECT_EQ(read(R"({"live": "writing"})", true).status, QStringLiteral("done"));

    // Fractions are cut off, so 12.7 gives 12. Zero, negative numbers and numbers written as text
    // count as no target.
    const struct {
        const char *live;
        std::optional<int> target;
    } targets[] = { { R"({"live": {"target": 12.7}})", 12 }, { R"({"live": {"target": 0}})", std::nullopt },
        { R"({"live": {"target": -3}})", std::nullopt }, { R"({"live": {"target": "12"}})", std::nullopt } };
    for (const auto &c : targets)
        EXPECT_EQ(read(c.live, true).target, c.target) << c.live;

    const LiveDocument quiz = read(R"({"live": {"status": "writing", "target": 5},
        "quizScheme": [{"question": "Q1", "options": ["a", "b"], "correctIndex": 1}, "junk", {"question": "Q2"}],
        "fullQuizzesDetails": "Title: Cells"})",
        true);
    // Of three entries the text "junk" is skipped, while "Q2" counts although it has no options.
    // Index 1 is therefore "Q2" and not the skipped entry.
    EXPECT_EQ(quiz.made, 2);
    EXPECT_EQ(quiz.questions.at(1).question(), QStringLiteral("Q2"));
    EXPECT_EQ(quiz.text, QStringLiteral("Title: Cells"));

    const LiveDocument cards = read(R"({"live": {"status": "writing"},
        "fullCardDetails": "Questions [What is a cell?] [What is DNA?] Answers {A unit} {A molecule}"})",
        false);
    EXPECT_EQ(cards.made, 2);
    EXPECT_EQ(read(R"({"fullCardDetails": ""})", false).made, 0);
}

} // namespace
} // namespace ivra::study
