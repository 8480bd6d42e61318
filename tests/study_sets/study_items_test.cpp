/*
 * Checks the plain functions that turn stored quiz, card and solution texts into what the lists,
 * the library and the options show. No window, store or fixture is needed: a text goes in and an
 * item, label or colour is compared. Much of it is about fallbacks, that is, which value wins when
 * a title, subject, count or total is missing or blank. One sample text, kDetails, serves the quiz
 * and card tests alike.
 */
#include <study_sets/library/library_items.h>
#include <study_sets/lists/study_items.h>
#include <study_sets/options/options_choices.h>

#include <gtest/gtest.h>

namespace ivra::study {
namespace {

// Holds one of everything the parsers look for: a title in bold marks that must be stripped, a
// subject, an emoji before "Questions" and three bracketed questions.
const QString kDetails = QStringLiteral("Title: **Cell division**\nSubject: Biology\n🧬 Questions\n[Q1]\n[Q2]\n[Q3]");

TEST(OptionsChoicesTest, LevelsLabelsAndQuestionTypes)
{
    const QStringList shown { "Easy", "Moderate", "Challenging", "Mixed" };
    // The index is the label's place in shown, so "Challenging" gives 2. An empty choice or a
    // label not in the list gives 3, the mixed level.
    const struct {
        QStringList selected;
        int index;
        const char *level;
    } cases[] = {
        { { "Easy" }, 0, "easy" }, { { "Challenging" }, 2, "hard" }, { {}, 3, "mixed" },
        { { "سهل" }, 3, "mixed" }, // a label of the language shown before
    };
    for (const auto &c : cases) {
        const int index = options::difficultyIndex(c.selected, shown);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(options::levelFor(index), QString::fromUtf8(c.level));
    }
    // An index outside the list, below or above, also ends at mixed.
    EXPECT_EQ(options::levelFor(-1), QStringLiteral("mixed"));
    EXPECT_EQ(options::levelFor(7), QStringLiteral("mixed"));

    EXPECT_EQ(options::typeValue(true, QStringLiteral("ar")), QStringLiteral("صح/خطأ"));
    EXPECT_EQ(options::typeValue(false, QStringLiteral("en")), QStringLiteral("MCQs"));
    // A German locale still matches the English value, since Arabic is the one locale here with
    // values of its own.
    EXPECT_TRUE(options::isTrueFalse({ QStringLiteral("True/False") }, QStringLiteral("de")));
    // Only the exact "ar" locale stores the Arabic values.
    EXPECT_FALSE(options::isTrueFalse({ QStringLiteral("صح/خطأ") }, QStringLiteral("en")));
    EXPECT_EQ(
        options::pickedFileName(QStringLiteral("  "), QStringLiteral("/tmp/x/notes.pdf")), QStringLiteral("notes.pdf"));
}

TEST(LibraryItemsTest, QuizItemsFallBackToSubjectQuizAndRocket)
{
    const IvraQuizItem full = library::quizItem(kDetails, {});
    EXPECT_EQ(
        full, (IvraQuizItem { QStringLiteral("🧬"), QStringLiteral("Cell division"), QStringLiteral("Biology"), 3 }));

    // With no line to read, the second argument serves as both title and subject, and the rocket
    // stands in for the emoji.
    const IvraQuizItem subjectOnly = library::quizItem(QStringLiteral("no lines"), QStringLiteral("History"));
    EXPECT_EQ(subjectOnly.title, QStringLiteral("History"));
    EXPECT_EQ(subjectOnly.subject, QStringLiteral("History"));
    EXPECT_EQ(subjectOnly.emoji, QStringLiteral("🚀"));
    EXPECT_EQ(subjectOnly.count, 0);
    // A count of 0 drops the questions part, so the subject stands alone; with no subject either,
    // the subtitle below is empty.
    EXPECT_EQ(library::quizSubtitle(subjectOnly, QStringLiteral("0 questions")), QStringLiteral("History"));

    const IvraQuizItem bare = library::quizItem({}, {});
    EXPECT_EQ(bare.title, QStringLiteral("Quiz"));
    EXPECT_EQ(library::quizSubtitle(bare, QStringLiteral("0 questions")), QString());
    EXPECT_EQ(library::quizSubtitle(full, QStringLiteral("3 questions")), QStringLiteral("Biology  ·  3 questions"));
}

TEST(LibraryItemsTest, SolutionsAndCardSubjects)
{
    // The subject line fills both the title and the subject of a solution.
    EXPECT_EQ(library::solution(QStringLiteral("Subject: Algebra\nFinal Answer: 2")),
        (IvraLibrarySolution { QStringLiteral("Algebra"), QStringLiteral("Algebra") }));
    EXPECT_EQ(library::solution({}), IvraLibrarySolution {});
    EXPECT_EQ(library::cardSubject({}, QStringLiteral("no subject line")), QStringLiteral("Subject"));
    // A subject passed in wins over the one in the text, "Biology", and is trimmed.
    EXPECT_EQ(library::cardSubject(QStringLiteral(" Chemistry "), kDetails), QStringLiteral("Chemistry"));
    EXPECT_EQ(library::cardSubject({}, kDetails), QStringLiteral("Biology"));
}

TEST(StudyItemsTest, RowsFromQuizAndCardTexts)
{
    const IvraStudyItem quiz = lists::quizText(kDetails, {}, 0);
    EXPECT_EQ(quiz.title, QStringLiteral("Cell division"));
    EXPECT_EQ(quiz.count, 3); // from the text when the scheme is empty
    // A count above 0 passed in beats the three questions found in the text.
    EXPECT_EQ(lists::quizText(kDetails, {}, 8).count, 8);

    // A subject of blanks counts as missing. The emoji stays empty here, where library::quizItem
    // would put a rocket.
    const IvraStudyItem bareQuiz = lists::quizText({}, QStringLiteral("  "), 0);
    EXPECT_EQ(bareQuiz.title, QStringLiteral("Quiz"));
    EXPECT_TRUE(bareQuiz.subject.isEmpty());
    EXPECT_TRUE(bareQuiz.emoji.isEmpty());

    // The text has no line breaks, so the two cards are found by their brackets alone.
    const IvraStudyItem cards = lists::cardsText(
        QStringLiteral("Questions [What is a cell?] [What is DNA?] Answers {A unit} {A molecule}"), QString());
    EXPECT_EQ(cards.title, QStringLiteral("Flashcards"));
    EXPECT_EQ(cards.count, 2);
}

TEST(StudyItemsTest, CountTextOfATabLabel)
{
    // A known total wins over the loaded length, so 30 of 31 reads 31. The plus sign appears when
    // more is to come and the total is unknown, and with no length at all there is no text.
    const struct {
        std::optional<int> length;
        std::optional<int> total;
        bool more;
        const char *text;
    } cases[] = {
        { std::nullopt, std::nullopt, false, "" },
        { 0, 0, false, " · 0" },
        { 30, std::nullopt, true, " · 30+" },
        { 30, 31, true, " · 31" },
        { 240, 300, false, " · 300" },
        { 12, std::nullopt, false, " · 12" },
    };
    for (const auto &c : cases)
        EXPECT_EQ(lists::countText(c.length, c.total, c.more), QString::fromUtf8(c.text)) << c.text;
}

TEST(StudyItemsTest, ColourFollowsTheSubjectElseTheTitle)
{
    // "a" is 97: 97 mod 6 = 1, the pink of the palette.
    const QColor pink = QColor::fromRgba(0xFFFF7AB6);
    EXPECT_EQ(lists::colorFor({ .title = QStringLiteral("zzz"), .subject = QStringLiteral("a") }), pink);
    EXPECT_EQ(lists::colorFor({ .title = QStringLiteral("a") }), pink);
    // An equal subject and title give the same colour as the title alone, so a set without a
    // subject does not stand out.
    const IvraStudyItem same { .title = QStringLiteral("Biology"), .subject = QStringLiteral("Biology") };
    EXPECT_EQ(lists::colorFor(same), lists::colorFor({ .title = QStringLiteral("Biology") }));
}

} // namespace
} // namespace ivra::study
