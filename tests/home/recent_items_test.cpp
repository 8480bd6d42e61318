/*
 * Checks how recentItems merges five feeds (solutions, quizzes, cards, recordings and lessons)
 * into one list for the home tab. A test fills some feeds of a RecentSources with hand-built
 * records, passes it with the fake clock and reads the entries: activity holds what is shown,
 * target where a tap leads. A feed left unset has not answered yet, which differs from an empty
 * one. The age texts depend on the clock and the count words on the loaded language, so both are
 * set before the call.
 */
#include "home_fixture.h"

#include <home/recent_items.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::home;
using namespace ivra::home::test;

namespace {

class RecentItemsTest : public HomeTest {
protected:
    // Builds a record through its own fromSnapshot, so the field names in data must be those the
    // record reads. The path just gives the snapshot its reference; nothing is written to the
    // backend.
    template <typename R> R record(const QString &path, ValueMap data)
    {
        const firebase::DocumentSnapshot snapshot { firebase::Firestore::instance().doc(path), true, std::move(data) };
        Result<R> built = R::fromSnapshot(snapshot);
        // EXPECT_TRUE, because ASSERT_TRUE cannot be used in a function that returns a value.
        EXPECT_TRUE(built.ok());
        return *built;
    }
    // Hours are New York time. Clocks go forward on 8 March, so at(7, 8) and at(8, 8) are 23 hours
    // apart, which leaves their order as it is.
    Value at(int day, int hour) { return Timestamp::fromDateTime(local(2026, 3, day, hour, 0)); }

    // Without a time the field is left out altogether, not set to null.
    backend::IvraProblemsRecord solution(const QString &id, const QString &answer, std::optional<Value> time)
    {
        ValueMap data { { QStringLiteral("detailedSolution"), answer } };
        if (time)
            data.insert(QStringLiteral("timeCreated"), *time);
        return record<backend::IvraProblemsRecord>(QStringLiteral("ivraProblems/") + id, data);
    }
    backend::QuizzesRecord quiz(const QString &id, const QString &subject, int questions, std::optional<Value> time)
    {
        // The "5 questions" text is counted from this list, so its length is what matters, not the
        // wording.
        ValueList scheme;
        for (int i = 0; i < questions; ++i)
            scheme.emplace_back(ValueMap { { QStringLiteral("question"), QStringLiteral("Q%1").arg(i) } });
        // The details carry no labels on purpose: the title then has to come from the Subject
        // field.
        ValueMap data { { QStringLiteral("Subject"), subject }, { QStringLiteral("quizScheme"), scheme },
            { QStringLiteral("fullQuizzesDetails"), QStringLiteral("no labels here") } };
        if (time)
            data.insert(QStringLiteral("timeCreated"), *time);
        return record<backend::QuizzesRecord>(QStringLiteral("Quizzes/") + id, data);
    }
    // The subject is always Biology, yet the tests expect a card count or nothing as the second
    // line, so a subject slipping in there would show.
    backend::FlashcardsRecord set(const QString &id, const QString &details, int cards, Value time)
    {
        return record<backend::FlashcardsRecord>(QStringLiteral("flashcards/") + id,
            { { QStringLiteral("fullCardDetails"), details }, { QStringLiteral("numberOfCards"), cards },
                { QStringLiteral("subject"), QStringLiteral("Biology") }, { QStringLiteral("timeCreated"), time } });
    }
    // A recording is dated by its time field, where the other records use timeCreated.
    backend::RecordingRecord recording(const QString &id, const QString &title, Value time)
    {
        return record<backend::RecordingRecord>(QStringLiteral("recording/") + id,
            { { QStringLiteral("title"), title }, { QStringLiteral("time"), time } });
    }

    static QStringList titles(const std::vector<RecentEntry> &entries)
    {
        QStringList out;
        for (const RecentEntry &one : entries)
            out << one.activity.title;
        return out;
    }
};

// A solved question is listed whatever its answer labels: by its title, its subject, the first
// words of the question it restates, or an ellipsis; an answer with no text is no solution.
TEST_F(RecentItemsTest, EverySolvedQuestionIsListedUnderSomeTitle)
{
    // In the second row the subject moves up to be the title, so the second line is empty. In the
    // third, twelve words are cut after the eighth and get an ellipsis. In the fourth, the content
    // ends where the next label starts and is short enough to stay whole.
    const struct {
        const char *answer;
        const char *title;
        const char *sub;
    } cases[] = {
        { "Content: 2x + 3 = 11\nTitle: Linear equations\nSubject: Algebra\n", "Linear equations", "Algebra" },
        { "Content: 2x + 3 = 11\nTitle:\nSubject: Algebra\n", "Algebra", "" },
        { "Content: Solve 2x + 3 = 11 for x and check the answer\nTitle:\n", "Solve 2x + 3 = 11 for x…", "" },
        { "Content: What is an ion?\nDetailed Answer: A charged atom.", "What is an ion?", "" },
        { "x = 4", "…", "" },
    };
    for (const auto &c : cases) {
        RecentSources sources;
        // The expected texts hold an ellipsis character, so the literals are read as UTF-8.
        sources.solutions = { solution(QStringLiteral("s1"), QString::fromUtf8(c.answer), at(5, 8)) };
        const auto entries = recentItems(sources, *fakeClock);
        ASSERT_EQ(entries->size(), 1u) << c.answer;
        EXPECT_EQ((*entries)[0].activity.title, QString::fromUtf8(c.title)) << c.answer;
        EXPECT_EQ((*entries)[0].activity.sub, QString::fromUtf8(c.sub)) << c.answer;
    }
    // The list is present but empty: the feed has answered, it just has nothing to show.
    RecentSources blank;
    blank.solutions = { solution(QStringLiteral("s2"), QStringLiteral("  "), at(5, 8)) };
    EXPECT_TRUE(recentItems(blank, *fakeClock)->empty());
}

// No value means still loading, which callers must tell apart from an empty list.
TEST_F(RecentItemsTest, LoadingUntilOneFeedAnswersThenEmpty)
{
    RecentSources sources;
    sources.lessons = std::vector<whiteboard::SessionSummary> {};
    EXPECT_FALSE(recentItems(sources, *fakeClock)) << "lessons alone do not end the loading";
    // One answered feed ends the loading even when it is empty and three others are still unset.
    sources.recordings = std::vector<backend::RecordingRecord> {};
    ASSERT_TRUE(recentItems(sources, *fakeClock));
    EXPECT_TRUE(recentItems(sources, *fakeClock)->empty());
}

// Nine items go in and six come out, by date in March: L1 (10), s1 (9), q1 (8), c1 (7), r1 (6) and
// s2 (3). c2 (2), s3 (1) and the undated q2 fall off the end.
TEST_F(RecentItemsTest, TheSixNewestOfAllKindsNewestFirst)
{
    fakeClock->setNow(local(2026, 3, 20, 12, 0));
    RecentSources sources;
    sources.solutions
        = { solution(QStringLiteral("s1"), QStringLiteral("Title: Limits\nSubject: Calculus\n"), at(9, 8)),
              solution(QStringLiteral("s2"), QStringLiteral("Subject: Optics\nno title"), at(3, 8)),
              solution(QStringLiteral("s3"), QStringLiteral("just an answer"), at(1, 8)) };
    // The spaces around Cells, like those around Fractions below, must be gone from the title.
    sources.quizzes = { quiz(QStringLiteral("q1"), QStringLiteral("  Cells "), 5, at(8, 8)),
        quiz(QStringLiteral("q2"), QStringLiteral("Undated"), 2, std::nullopt) };
    sources.cards = { set(QStringLiteral("c1"), QStringLiteral("Title: Verbs\n"), 12, at(7, 8)),
        set(QStringLiteral("c2"), QStringLiteral("Title: Nouns\n"), 0, at(2, 8)) };
    sources.recordings = { recording(QStringLiteral("r1"), QString(), at(6, 8)) };
    sources.lessons = std::vector<whiteboard::SessionSummary> {
        { .id = QStringLiteral("L1"), .title = QStringLiteral(" Fractions "), .updatedAt = local(2026, 3, 10, 8, 0) }
    };

    const auto entries = recentItems(sources, *fakeClock);
    ASSERT_TRUE(entries);
    // c2, s2, s3 and the undated quiz are older than the sixth.
    // An untitled recording goes by the word the lectures list shows.
    EXPECT_EQ(titles(*entries), (QStringList { "Fractions", "Limits", "Cells", "Verbs", "Lecture", "Optics" }));
    EXPECT_EQ((*entries)[1].activity.sub, QStringLiteral("Calculus"));
    EXPECT_EQ((*entries)[5].activity.sub, QString()) << "a subject standing in as title is not repeated";
    EXPECT_EQ((*entries)[2].activity.sub, QStringLiteral("5 questions"));
    EXPECT_EQ((*entries)[3].activity.sub, QStringLiteral("12 cards"));
    EXPECT_EQ((*entries)[4].activity.kind, IvraActivityKind::recording);
    // From 08:00 on the 10th to noon on the 20th is ten days and four hours, told in whole days.
    EXPECT_EQ((*entries)[0].activity.ago, QStringLiteral("10 days ago"));

    // Added last but dated three hours before the clock's noon, so it must come first: order
    // follows the dates, not the feed.
    sources.cards->push_back(set(QStringLiteral("c3"), QStringLiteral("Title: Late\n"), 0, at(20, 9)));
    sources.quizzes = { quiz(QStringLiteral("q2"), QStringLiteral("Undated"), 2, std::nullopt) };
    // Emptied, not unset. With q2 as the sole quiz, five items remain, so the undated one now fits
    // within the six.
    sources.solutions = std::vector<backend::IvraProblemsRecord> {};
    sources.recordings = std::vector<backend::RecordingRecord> {};
    const auto few = recentItems(sources, *fakeClock);
    EXPECT_EQ(titles(*few), (QStringList { "Late", "Fractions", "Verbs", "Nouns", "Undated" }))
        << "a quiz without a date sorts last";
    EXPECT_EQ((*few)[0].activity.sub, QString()) << "no count for 0 cards";
    EXPECT_EQ((*few)[4].activity.ago, QString());
}

// The second line is finished text, its words chosen while the list is built, so the language must
// be loaded before recentItems runs.
TEST_F(RecentItemsTest, CountWordsFollowTheAppLanguage)
{
    // The Portuguese row expects the English word, and the Arabic row keeps the digit 3.
    const struct {
        const char *locale;
        bool quiz;
        int n;
        const char *sub;
    } cases[] = {
        { "es", true, 5, "5 preguntas" },
        { "zh_Hant", false, 12, "12 張" },
        { "ar", true, 3, "3 سؤال" },
        { "pt", false, 4, "4 cards" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.locale);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(QString::fromLatin1(c.locale)));
        RecentSources sources;
        if (c.quiz)
            sources.quizzes = { quiz(QStringLiteral("q"), QStringLiteral("Cells"), c.n, at(8, 8)) };
        else
            sources.cards = { set(QStringLiteral("c"), QStringLiteral("Title: Verbs\n"), c.n, at(7, 8)) };
        // One feed with one item is filled in each case, so it is the first entry; at throws if
        // the list came back empty.
        EXPECT_EQ(recentItems(sources, *fakeClock)->at(0).activity.sub, QString::fromUtf8(c.sub));
    }
}

// The dates run from 5 March down to 1 March, so the entries keep the order solution, quiz, cards,
// recording, lesson, and the indexes below rely on it.
TEST_F(RecentItemsTest, EachKindOpensItsOwnPage)
{
    const QString cards = QStringLiteral("Title: Verbs\nQuestions [go?] [be?] Answers {went} {was}");
    RecentSources sources;
    sources.solutions = { solution(QStringLiteral("s1"), QStringLiteral("Title: Limits\n"), at(5, 8)) };
    sources.quizzes = { quiz(QStringLiteral("q1"), QStringLiteral("Cells"), 2, at(4, 8)) };
    sources.cards = { set(QStringLiteral("c1"), cards, 2, at(3, 8)) };
    sources.recordings = { recording(QStringLiteral("r1"), QStringLiteral("Lecture"), at(2, 8)) };
    sources.lessons = std::vector<whiteboard::SessionSummary> {
        { .id = QStringLiteral("L1"), .title = QStringLiteral("Lesson"), .updatedAt = local(2026, 3, 1, 8, 0) }
    };
    const auto entries = recentItems(sources, *fakeClock);
    ASSERT_EQ(entries->size(), 5u);

    // Lists the parameter names in the order they are passed, so the comparisons check order as
    // well as presence.
    const auto keys = [](const ui::ParameterList &query) {
        QStringList out;
        for (const auto &[key, value] : query)
            out << key;
        return out;
    };
    const RecentTarget &solutionTap = (*entries)[0].target;
    // Route names are compared letter for letter, so a change of spelling on either side fails
    // here.
    EXPECT_EQ(solutionTap.route, QStringLiteral("soltiionpage2Copy"));
    EXPECT_EQ(
        keys(solutionTap.query), (QStringList { "questionContent", "title", "simpleSolution", "detailedSolution" }));
    // The answer is handed on whole, label and line break included, and not as the title taken
    // from it.
    EXPECT_EQ(solutionTap.query.last().second, QStringLiteral("Title: Limits\n"));
    EXPECT_EQ((*entries)[1].target.route, QStringLiteral("quiz1Backend"));
    EXPECT_EQ(keys((*entries)[1].target.query), (QStringList { "fullQuizzesDetails", "quizScheme" }));
    const RecentTarget &setTap = (*entries)[2].target;
    EXPECT_EQ(setTap.route, QStringLiteral("FlashcardBackend"));
    // The first parameter is the full card text, questions and answers included.
    EXPECT_EQ(setTap.query.value(0).second, cards);
    EXPECT_EQ(keys(setTap.query), (QStringList { "fullCardsDetails", "qAs" }));
    EXPECT_EQ((*entries)[3].target.route, QStringLiteral("summaryAudioDraft"));
    EXPECT_EQ(keys((*entries)[3].target.query), QStringList { "camelCase" });
    // A lesson has no route: an empty one together with a lessonId marks it, so whoever handles
    // the tap must look at both.
    EXPECT_EQ((*entries)[4].target.route, QString());
    EXPECT_EQ((*entries)[4].target.lessonId, QStringLiteral("L1"));
}

} // namespace
