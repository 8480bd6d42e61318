/*
 * Ties stored keys, builder fields and getters together for five record types, and fixes the
 * wording of read errors. Each round trip goes from the builder to a map, adds the list fields by
 * hand, then reads the map as a record and asks its getters. A new field therefore needs its key
 * in the expected order, a value in the builder call or an insert, and a getter check.
 */
#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <backend/records/users_record.h>

#include <firebase/firestore/firestore.h>

#include <gtest/gtest.h>

// One field table per record drives both its reading and its builder. Each test fills every
// builder field with its own value, checks the builder's key order, adds the list fields the
// callers write and reads the map back: a wrong key, member or order in the table shows here.

namespace ivra::backend {
namespace {

firebase::DocumentRef docRef(const QString &path)
{
    return firebase::Firestore::instance().doc(path);
}

// The message of the error a document of type R reads with, empty when it reads.
template <typename R> QString readError(const QString &path, ValueMap data)
{
    // The document is marked as existing, so an error can come only from its data.
    const Result<R> record = R::fromSnapshot({ docRef(path), true, std::move(data) });
    // A document that reads gives empty text, which matches none of the expected messages, so an
    // unexpected success fails its case.
    return record ? QString() : record.error().message;
}

TEST(RecordTableTest, AFieldOfTheWrongKindNamesItsKeyAndKind)
{
    // For lists, the message names the kind of the offending element, not of the list: 1 followed
    // by "2" reports "found string". An error inside a question names the inner key "hint" rather
    // than "quizScheme". In the last case the map holds feedBack first, yet email is reported,
    // because the table order decides and only one error is returned.
    const struct {
        const char *name;
        QString message;
        const char *expected;
    } cases[] = {
        { "text", readError<UsersRecord>("users/u1", { { "email", 7 } }), R"("email" should be text, found int)" },
        { "integer", readError<UsersRecord>("users/u1", { { "streak", 2.5 } }),
            R"("streak" should be an integer, found double)" },
        { "boolean", readError<UsersRecord>("users/u1", { { "feedBack", "yes" } }),
            R"("feedBack" should be a boolean, found string)" },
        { "date-time", readError<UsersRecord>("users/u1", { { "lastVisit", 1 } }),
            R"("lastVisit" should be a date-time, found int)" },
        { "reference", readError<UsersRecord>("users/u1", { { "userRef", "users/u2" } }),
            R"("userRef" should be a document reference, found string)" },
        { "integer list", readError<UsersRecord>("users/u1", { { "timeReq", ValueList { 1, "2" } } }),
            R"("timeReq" should be a list of integers, found string)" },
        { "text list", readError<FlashcardsRecord>("flashcards/f1", { { "asnwers", ValueList { 1 } } }),
            R"("asnwers" should be a list of text, found int)" },
        { "reference list", readError<IvraProblemsRecord>("ivraProblems/p1", { { "user", ValueList { "u" } } }),
            R"("user" should be a list of document references, found string)" },
        { "map list", readError<QuizzesRecord>("Quizzes/q1", { { "quizScheme", ValueList { 1 } } }),
            R"("quizScheme" should be a list of maps, found int)" },
        { "question in a map list",
            readError<QuizzesRecord>("Quizzes/q1", { { "quizScheme", ValueList { ValueMap { { "hint", 1 } } } } }),
            R"("hint" should be text, found int)" },
        { "first in table order", readError<UsersRecord>("users/u1", { { "feedBack", 1 }, { "email", 1 } }),
            R"("email" should be text, found int)" },
    };
    // The messages were already computed while the table was built; this loop only compares them.
    for (const auto &c : cases)
        EXPECT_EQ(c.message, QString::fromUtf8(c.expected)) << c.name;
}

TEST(RecordTableTest, UsersRecordReadsBackWhatItsBuilderWrites)
{
    const DocumentReference user { "users/u9" };
    // Numbers and timestamps run from 1 to 8 without repeating, so two fields of the same type
    // that were swapped in the table could not pass unnoticed.
    ValueMap data = createUsersRecordData({
        .email = "email",
        .displayName = "name",
        .photoUrl = "photo",
        .uid = "uid",
        .createdTime = Timestamp { 1 },
        .phoneNumber = "phone",
        .streak = 2,
        .lastVisit = Timestamp { 3 },
        .numberOfProbelms = 4,
        .userRef = user,
        .shortDescription = "about",
        .lastActiveTime = Timestamp { 5 },
        .role = "role",
        .title = "title",
        .totalPoints = 6,
        .numberOfFlashcards = 7,
        .numberofQuizzes = 8,
        .feedBack = true,
    });
    // The full key list catches a missing key and a changed order. Several keys differ from their
    // members, such as "display_name" and "last_active_time", while others keep the member's
    // spelling, so a key cannot be derived by rule.
    EXPECT_EQ(data.keys(),
        (QStringList { "email", "display_name", "photo_url", "uid", "created_time", "phone_number", "streak",
            "lastVisit", "numberOfProbelms", "userRef", "shortDescription", "last_active_time", "role", "title",
            "totalPoints", "numberOfFlashcards", "numberofQuizzes", "feedBack" }));
    // The builder's output has no "timeReq". Adding it at the end shows that reading goes by key
    // and not by position in the map.
    data.insert("timeReq", ValueList { 9, 10 });

    const Result<UsersRecord> r = UsersRecord::getDocumentFromData(data, docRef("users/u1"));
    // Stops the test here on failure, since the lines below dereference the record.
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->email(), "email");
    EXPECT_EQ(r->displayName(), "name");
    EXPECT_EQ(r->photoUrl(), "photo");
    EXPECT_EQ(r->uid(), "uid");
    // Date getters return an optional, so this comparison also proves that a value is present.
    EXPECT_EQ(r->createdTime(), Timestamp { 1 });
    EXPECT_EQ(r->phoneNumber(), "phone");
    EXPECT_EQ(r->streak(), 2);
    EXPECT_EQ(r->lastVisit(), Timestamp { 3 });
    EXPECT_EQ(r->numberOfProbelms(), 4);
    EXPECT_EQ(r->timeReq(), (QList<qint64> { 9, 10 }));
    EXPECT_EQ(r->userRef(), user);
    EXPECT_EQ(r->shortDescription(), "about");
    EXPECT_EQ(r->lastActiveTime(), Timestamp { 5 });
    EXPECT_EQ(r->role(), "role");
    EXPECT_EQ(r->title(), "title");
    EXPECT_EQ(r->totalPoints(), 6);
    EXPECT_EQ(r->numberOfFlashcards(), 7);
    EXPECT_EQ(r->numberofQuizzes(), 8);
    // An absent flag reads as false, so only true can show that the stored value was really read.
    EXPECT_TRUE(r->feedBack());
}

TEST(RecordTableTest, IvraProblemsRecordReadsBackWhatItsBuilderWrites)
{
    // The keys "timeReq1", "timeReq2", "timeReq" and "timeReqList" are easy to mix up; they get 3,
    // 4, 5 and 6, so each getter must reach its own key.
    ValueMap data = createIvraProblemsRecordData({
        .title = "title",
        .questionContent = "question",
        .timeCreated = Timestamp { 1 },
        .timePassed = 2,
        .finalSolution = "final",
        .detailedSolution = "detailed",
        .qImageURL = "image",
        .uid = "uid",
        .timeReq1 = 3,
        .timeReq2 = 4,
        .timeReq = 5,
    });
    EXPECT_EQ(data.keys(),
        (QStringList { "title", "questionContent", "timeCreated", "timePassed", "finalSolution", "detailedSolution",
            "qImageURL", "uid", "timeReq1", "timeReq2", "timeReq" }));
    // Here the reference field is a list under "user", unlike the single "userRef" or "userID" of
    // the other records, so it has to be inserted as a list even for one user.
    data.insert("user", ValueList { DocumentReference { "users/u1" } });
    data.insert("timeReqList", ValueList { 6 });

    const Result<IvraProblemsRecord> r = IvraProblemsRecord::getDocumentFromData(data, docRef("ivraProblems/p1"));
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->title(), "title");
    EXPECT_EQ(r->questionContent(), "question");
    EXPECT_EQ(r->timeCreated(), Timestamp { 1 });
    EXPECT_EQ(r->timePassed(), 2);
    EXPECT_EQ(r->finalSolution(), "final");
    EXPECT_EQ(r->detailedSolution(), "detailed");
    EXPECT_EQ(r->user(), (QList<DocumentReference> { { "users/u1" } }));
    EXPECT_EQ(r->qImageURL(), "image");
    EXPECT_EQ(r->uid(), "uid");
    EXPECT_EQ(r->timeReq1(), 3);
    EXPECT_EQ(r->timeReq2(), 4);
    EXPECT_EQ(r->timeReq(), 5);
    // The getter for the list must not fall back to the single number 5 stored under "timeReq".
    EXPECT_EQ(r->timeReqList(), (QList<qint64> { 6 }));
}

TEST(RecordTableTest, FlashcardsRecordReadsBackWhatItsBuilderWrites)
{
    const DocumentReference user { "users/u9" };
    // This record keeps single and list fields side by side, such as question and questions or
    // cardNumber and cardsNumbers. Each pair gets different values, so reading the wrong one of
    // the two shows up.
    ValueMap data = createFlashcardsRecordData({
        .question = "question",
        .answer = "answer",
        .numberOfCards = 1,
        .difficulty = "hard",
        .cardNumber = 2,
        .subject = "subject",
        .subjectDecription = "about",
        .uid = "uid",
        .timeCreated = Timestamp { 3 },
        .pdf = "pdf",
        .fullCardDetails = "details",
        .userRef = user,
    });
    // The spellings "subjectDecription" and "PDF" are the stored keys. Changing them in the table
    // alone would stop existing documents from filling those fields.
    EXPECT_EQ(data.keys(),
        (QStringList { "question", "answer", "numberOfCards", "difficulty", "cardNumber", "subject",
            "subjectDecription", "uid", "timeCreated", "PDF", "fullCardDetails", "userRef" }));
    // The four list fields are added after the key check, so that check covers the builder's
    // output only.
    data.insert("questions", ValueList { "q1" });
    data.insert("asnwers", ValueList { "a1" });
    data.insert("difficulties", ValueList { "easy" });
    data.insert("cardsNumbers", ValueList { 4 });

    // Reads through fromSnapshot, where the user and problem tests use getDocumentFromData, so
    // both ways in are exercised.
    const Result<FlashcardsRecord> r = FlashcardsRecord::fromSnapshot({ docRef("flashcards/f1"), true, data });
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->question(), "question");
    EXPECT_EQ(r->questions(), QStringList { "q1" });
    EXPECT_EQ(r->answer(), "answer");
    EXPECT_EQ(r->asnwers(), QStringList { "a1" });
    EXPECT_EQ(r->numberOfCards(), 1);
    EXPECT_EQ(r->difficulty(), "hard");
    EXPECT_EQ(r->difficulties(), QStringList { "easy" });
    EXPECT_EQ(r->cardNumber(), 2);
    // The value 4 differs from the cardNumber 2 and the numberOfCards 1, the two fields with
    // similar names.
    EXPECT_EQ(r->cardsNumbers(), QList<qint64> { 4 });
    EXPECT_EQ(r->subject(), "subject");
    EXPECT_EQ(r->subjectDecription(), "about");
    EXPECT_EQ(r->uid(), "uid");
    EXPECT_EQ(r->timeCreated(), Timestamp { 3 });
    EXPECT_EQ(r->pdf(), "pdf");
    EXPECT_EQ(r->fullCardDetails(), "details");
    EXPECT_EQ(r->userRef(), user);
}

TEST(RecordTableTest, QuizzesRecordReadsBackWhatItsBuilderWrites)
{
    const DocumentReference user { "users/u9" };
    ValueMap data = createQuizzesRecordData({
        .fullQuizzesDetails = "details",
        .uid = "uid",
        .timeCreated = Timestamp { 1 },
        .subject = "subject",
        .userRef = user,
    });
    // The subject is stored under "Subject" with a capital here but under "subject" in flashcards,
    // so the key cannot be shared between the two tables.
    EXPECT_EQ(data.keys(), (QStringList { "fullQuizzesDetails", "uid", "timeCreated", "Subject", "userRef" }));
    // All five fields are set to values other than their defaults. Questions compare an absent
    // field as its default, so a field lost on the way would go unnoticed if it were empty or 0.
    const QuizzQuestionStruct question("Q", QStringList { "a", "b" }, 1, "because", "look");
    // toMap() gives the stored form with a real list and integer. The route form, with its fields
    // as text, would fail the type check on the index.
    data.insert("quizScheme", ValueList { question.toMap() });

    const Result<QuizzesRecord> r = QuizzesRecord::fromSnapshot({ docRef("Quizzes/q1"), true, data });
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->fullQuizzesDetails(), "details");
    EXPECT_EQ(r->uid(), "uid");
    EXPECT_EQ(r->timeCreated(), Timestamp { 1 });
    EXPECT_EQ(r->quizScheme(), QList<QuizzQuestionStruct> { question });
    EXPECT_EQ(r->subject(), "subject");
    EXPECT_EQ(r->userRef(), user);
}

TEST(RecordTableTest, RecordingRecordReadsBackWhatItsBuilderWrites)
{
    const DocumentReference user { "users/u9" };
    // In this record userID holds a document reference rather than text, and time is a timestamp
    // while timer is an integer; the values 1 and 2 keep the last two apart.
    ValueMap data = createRecordingRecordData({
        .title = "title",
        .transcript = "transcript",
        .summary = "summary",
        .summarized = true,
        .userID = user,
        .time = Timestamp { 1 },
        .audioPath = "audio",
        .timer = 2,
    });
    EXPECT_EQ(data.keys(),
        (QStringList { "title", "transcript", "summary", "summarized", "userID", "time", "audioPath", "timer" }));
    // The list under "audioURLs" is separate from the single text "audioPath", and both must
    // survive side by side.
    data.insert("audioURLs", ValueList { "file:///a.wav" });

    const Result<RecordingRecord> r = RecordingRecord::getDocumentFromData(data, docRef("recording/r1"));
    ASSERT_TRUE(r.ok()) << r.error().toString().toStdString();
    EXPECT_EQ(r->title(), "title");
    EXPECT_EQ(r->transcript(), "transcript");
    EXPECT_EQ(r->summary(), "summary");
    EXPECT_TRUE(r->summarized());
    EXPECT_EQ(r->userID(), user);
    EXPECT_EQ(r->time(), Timestamp { 1 });
    EXPECT_EQ(r->audioPath(), "audio");
    EXPECT_EQ(r->audioURLs(), QStringList { "file:///a.wav" });
    EXPECT_EQ(r->timer(), 2);
}

} // namespace
} // namespace ivra::backend
