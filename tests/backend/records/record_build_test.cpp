/*
 * Covers the steps between a stored Firestore map and a typed record: map clean-up in both
 * directions, numeric casts, type checks while reading, getter defaults, record identity and the
 * builders. Reading is strict about present values of the wrong type and lenient about missing
 * ones, which getters replace with defaults. Most record tests feed plain maps through
 * getDocumentFromData or fromSnapshot, so they depend on no stored document.
 */
#include <backend/firestore_maps.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <backend/records/users_record.h>

#include <firebase/firestore/firestore.h>

#include <base/cast.h>

#include <QSet>

#include <gtest/gtest.h>

namespace ivra::backend {
namespace {

firebase::DocumentRef ref(const QString &path)
{
    return firebase::Firestore::instance().doc(path);
}

TEST(FirestoreMapsTest, DottedKeysMergeIntoTheMapOfTheirFirstSegment)
{
    // The dotted keys stand before the plain ones, so merging must not depend on order: "a.b"
    // joins the map under "a" to give c and b, while the text under "x" gives way to the map built
    // from "x.y.z". Utility data is dropped, also inside the list, and the text element "t" passes
    // unchanged.
    const ValueMap stored {
        { "a.b", 1 },
        { "a", ValueMap { { "c", 2 } } },
        { "x.y.z", true },
        { "x", "replaced" },
        { "firestoreUtilData", ValueMap { { "fieldValues", ValueMap {} } } },
        { "list", ValueList { ValueMap { { "p.q", 3 }, { "firestoreUtilData", 1 } }, "t" } },
    };
    const ValueMap expected {
        { "a", ValueMap { { "c", 2 }, { "b", 1 } } },
        { "x", ValueMap { { "y", ValueMap { { "z", true } } } } },
        { "list", ValueList { ValueMap { { "p", ValueMap { { "q", 3 } } } }, "t" } },
    };
    const ValueMap read = mapFromFirestore(stored);
    EXPECT_EQ(read, expected) << Value(read).toJsonText().toStdString();
    // Key order is checked on its own, apart from the content.
    EXPECT_EQ(read.keys(), (QStringList { "a", "x", "list" }));
}

TEST(FirestoreMapsTest, WritingDropsUtilityDataAtEveryLevelAndKeepsStoreKinds)
{
    const ValueMap data {
        { "t", Timestamp { 5 } },
        { "g", GeoPoint { 1.5, 2.5 } },
        { "firestoreUtilData", 1 },
        { "m", ValueMap { { "firestoreUtilData", 1 }, { "k", "v" } } },
    };
    const ValueMap expected {
        { "t", Timestamp { 5 } },
        { "g", GeoPoint { 1.5, 2.5 } },
        { "m", ValueMap { { "k", "v" } } },
    };
    // Timestamps and geo points have to come through as their own kinds, not as maps or numbers.
    // Utility data goes at the top level and inside "m".
    EXPECT_EQ(mapToFirestore(data), expected);
}

TEST(CastTest, WholeDoublesBecomeIntegersOnlyForIntegerTargets)
{
    EXPECT_TRUE(base::castToType<qint64>(Value(3.0)).isInt());
    EXPECT_EQ(base::castToType<qint64>(Value(3.0)), Value(3));
    EXPECT_TRUE(base::castToType<qint64>(Value(3.5)).isDouble());
    // 1e300 is a whole number but does not fit in qint64, so it stays a double just as 3.5 does.
    EXPECT_TRUE(base::castToType<qint64>(Value(1e300)).isDouble());
    // The other direction always fits the target kind: integer 3 becomes a double. Null and text,
    // below, pass through untouched, which leaves it to the later type check to refuse the text.
    EXPECT_TRUE(base::castToType<double>(Value(3)).isDouble());
    EXPECT_TRUE(base::castToType<qint64>(Value()).isNull());
    EXPECT_TRUE(base::castToType<qint64>(Value("3")).isString());
}

struct UserCase {
    const char *name;
    ValueMap data;
    // Whether the document gives a record at all; what the getters return is tested separately.
    bool readable;
};

TEST(UsersRecordTest, FieldTypesDecideWhetherTheDocumentReads)
{
    // A null counts as absent, and 3.0 as an integer. The list field has two rules: a value that
    // is no list is tolerated, but a list with one wrong element makes the whole document
    // unreadable.
    const UserCase cases[] = {
        { "empty", {}, true },
        { "whole double streak", { { "streak", 3.0 } }, true },
        { "fractional streak", { { "streak", 2.5 } }, false },
        { "number as email", { { "email", 7 } }, false },
        { "text as date", { { "created_time", "2024-01-01" } }, false },
        { "timeReq not a list", { { "timeReq", "x" } }, true },
        { "timeReq with a text", { { "timeReq", ValueList { 1, "2" } } }, false },
        { "path as reference", { { "userRef", "users/u2" } }, false },
        { "null fields", { { "email", nullptr }, { "streak", nullptr } }, true },
    };
    for (const UserCase &c : cases) {
        const Result<UsersRecord> record = UsersRecord::getDocumentFromData(c.data, ref("users/u1"));
        EXPECT_EQ(record.ok(), c.readable) << c.name;
    }
}

TEST(UsersRecordTest, GettersReadConvertedValuesAndDefaults)
{
    // Whole doubles are converted while reading, also inside lists: 3.0 reads as 3, and 4.0 with 5
    // as 4 and 5.
    const Result<UsersRecord> record = UsersRecord::getDocumentFromData(
        {
            { "streak", 3.0 },
            { "timeReq", ValueList { 4.0, 5 } },
            { "lastVisit", Timestamp { 1000 } },
            { "userRef", DocumentReference { "users/u1" } },
        },
        ref("users/u1"));
    ASSERT_TRUE(record.ok()) << record.error().toString().toStdString();
    EXPECT_EQ(record->streak(), 3);
    EXPECT_EQ(record->timeReq(), (QList<qint64> { 4, 5 }));
    EXPECT_EQ(record->lastVisit(), Timestamp { 1000 });
    EXPECT_EQ(record->userRef(), DocumentReference { "users/u1" });
    // Absent text, numbers and booleans read as empty, 0 and false. An absent date has no neutral
    // value, so its getter returns an empty optional.
    EXPECT_EQ(record->email(), QString());
    EXPECT_EQ(record->numberofQuizzes(), 0);
    EXPECT_FALSE(record->feedBack());
    EXPECT_FALSE(record->createdTime().has_value());
}

TEST(UsersRecordTest, RecordsOfOneDocumentAreEqualWhateverTheirData)
{
    const UsersRecord a = *UsersRecord::getDocumentFromData({ { "streak", 1 } }, ref("users/u1"));
    const UsersRecord b = *UsersRecord::getDocumentFromData({ { "streak", 2 } }, ref("users/u1"));
    const UsersRecord c = *UsersRecord::getDocumentFromData({ { "streak", 1 } }, ref("users/u2"));
    // Identity is the document path alone: a and b differ in streak yet are equal, while a and c
    // share their data yet are not. Code that looks for changed content must compare the data
    // instead.
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // The hash has to follow the same rule, or a and b would both stay in the set.
    EXPECT_EQ((QSet<UsersRecord> { a, b, c }).size(), 2);
    EXPECT_EQ(a.toString(), QStringLiteral(R"(UsersRecord(reference: users/u1, data: {"streak":1}))"));
}

TEST(RecordBuildersTest, AbsentFieldsAreLeftOutAndKeysKeepTheirOrder)
{
    EXPECT_EQ(Value(createUsersRecordData({ .displayName = "Ann" })).toJsonText(),
        QStringLiteral(R"({"display_name":"Ann"})"));
    EXPECT_TRUE(createQuizzesRecordData({}).isEmpty());

    // Fields set to 0 and false are still written, because a builder leaves out only what was
    // never set.
    const ValueMap user = createUsersRecordData({
        .email = "a@b.c",
        .uid = "u1",
        .createdTime = Timestamp { 1 },
        .streak = 0,
        .userRef = DocumentReference { "users/u1" },
        .feedBack = false,
    });
    // Keys follow the builder's field order. They need not match the member names: createdTime is
    // stored as "created_time".
    EXPECT_EQ(user.keys(), (QStringList { "email", "uid", "created_time", "streak", "userRef", "feedBack" }));
    EXPECT_EQ(user.value("userRef"), Value(DocumentReference { "users/u1" }));

    const ValueMap problem = createIvraProblemsRecordData({ .title = "t", .qImageURL = "q", .uid = "u", .timeReq = 3 });
    EXPECT_EQ(problem.keys(), (QStringList { "title", "qImageURL", "uid", "timeReq" }));
    const ValueMap recording
        = createRecordingRecordData({ .summarized = true, .userID = DocumentReference { "users/u" }, .timer = 9 });
    EXPECT_EQ(recording.keys(), (QStringList { "summarized", "userID", "timer" }));
    const ValueMap cards
        = createFlashcardsRecordData({ .subject = "s", .pdf = "p", .userRef = DocumentReference { "users/u" } });
    // The member pdf is stored under the upper-case key "PDF".
    EXPECT_EQ(cards.keys(), (QStringList { "subject", "PDF", "userRef" }));
}

TEST(QuizzesRecordTest, QuizSchemeReadsOnlyListsOfQuestionMaps)
{
    // The index is given as 1.0, so these cases also cover the conversion inside a nested
    // question.
    const ValueMap question { { "question", "Q" }, { "options", ValueList { "a", "b" } }, { "correctIndex", 1.0 } };
    struct Case {
        const char *name;
        Value scheme;
        bool readable;
        qsizetype questions;
    } cases[] = {
        { "not a list", "oops", true, 0 },
        { "list of maps", ValueList { question, ValueMap {} }, true, 2 },
        { "text element", ValueList { question, "oops" }, false, 0 },
        { "question of wrong type", ValueList { ValueMap { { "correctIndex", 1.5 } } }, false, 0 },
    };
    // Text in place of the list reads as no questions, but a text inside the list, or an index of
    // 1.5 inside a question, refuses the whole record. An empty map still counts as a question,
    // which gives 2 in the second case.
    for (const Case &c : cases) {
        const firebase::DocumentSnapshot snapshot { ref("Quizzes/q1"), true, { { "quizScheme", c.scheme } } };
        const Result<QuizzesRecord> record = QuizzesRecord::fromSnapshot(snapshot);
        ASSERT_EQ(record.ok(), c.readable) << c.name;
        // A refused record has no value to ask for its questions.
        if (record) {
            EXPECT_EQ(record->quizScheme().size(), c.questions) << c.name;
        }
    }
    // Feedback and hint are missing from the map and come back as absent.
    const firebase::DocumentSnapshot snapshot { ref("Quizzes/q1"), true, { { "quizScheme", ValueList { question } } } };
    EXPECT_EQ(QuizzesRecord::fromSnapshot(snapshot)->quizScheme().front(),
        QuizzQuestionStruct("Q", QStringList { "a", "b" }, 1, std::nullopt, std::nullopt));
}

TEST(RecordReadTest, AMissingDocumentIsNoRecord)
{
    // The false flag marks the document as missing. Empty data alone is no reason to refuse, as
    // the "empty" case for users shows.
    const firebase::DocumentSnapshot missing { ref("recording/r1"), false, {} };
    EXPECT_FALSE(RecordingRecord::fromSnapshot(missing).ok());
    EXPECT_FALSE(FlashcardsRecord::fromSnapshot({ ref("flashcards/f1"), false, {} }).ok());
    EXPECT_FALSE(IvraProblemsRecord::fromSnapshot({ ref("ivraProblems/p1"), false, {} }).ok());
}

TEST(RecordReadTest, ListFieldsOfOtherRecordsCheckTheirElements)
{
    const auto cards = [](ValueMap data) {
        return FlashcardsRecord::fromSnapshot({ ref("flashcards/f1"), true, std::move(data) });
    };
    EXPECT_EQ(cards({ { "questions", ValueList { "q1", "q2" } } })->questions(), (QStringList { "q1", "q2" }));
    // The key must be spelled "asnwers" exactly as here; the integer in the list is what makes the
    // read fail.
    EXPECT_FALSE(cards({ { "asnwers", ValueList { "a", 1 } } }).ok());
    EXPECT_EQ(cards({ { "cardsNumbers", ValueList { 1.0, 2 } } })->cardsNumbers(), (QList<qint64> { 1, 2 }));

    // The "user" field is a list of references. A path given as plain text is not turned into one,
    // so the same path in a text list is refused below.
    const Result<IvraProblemsRecord> problem = IvraProblemsRecord::getDocumentFromData(
        { { "user", ValueList { DocumentReference { "users/u1" } } }, { "timeReqList", ValueList { 2.0 } } },
        ref("ivraProblems/p1"));
    ASSERT_TRUE(problem.ok());
    EXPECT_EQ(problem->user(), (QList<DocumentReference> { { "users/u1" } }));
    EXPECT_EQ(problem->timeReqList(), (QList<qint64> { 2 }));
    EXPECT_FALSE(
        IvraProblemsRecord::getDocumentFromData({ { "user", ValueList { "users/u1" } } }, ref("ivraProblems/p1")).ok());
    EXPECT_FALSE(RecordingRecord::getDocumentFromData({ { "summarized", "yes" } }, ref("recording/r1")).ok());
}

} // namespace
} // namespace ivra::backend
