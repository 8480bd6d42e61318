/*
 * Checks how a quiz's details text and its questions are turned into the content of a PDF, before
 * any page is drawn. One call yields the title, subject, count line and lettered cards, and the
 * tests compare these plain values.
 */
#include <study_sets/quiz_pdf.h>

#include <gtest/gtest.h>

namespace ivra::study::test {
namespace {

TEST(QuizPdfTest, TitleSubjectCountAndVisibleRows)
{
    // The dash is dropped from the rows, so the right index 2 has to follow "Rome" to the second
    // row, lettered B. The second question is wholly empty and still gets a card and a place in
    // the count.
    const QList<QuizzQuestionStruct> questions {
        QuizzQuestionStruct(
            QStringLiteral("Capital of Italy?"), QStringList { "-", "Paris", "Rome" }, 2, QStringLiteral("Rome."), {}),
        QuizzQuestionStruct({}, {}, {}, {}, {}),
    };
    const QuizPdfContent content = quizPdfContent(QStringLiteral("Title: Capitals\nSubject: Geography\n"), questions);
    EXPECT_EQ(content.title, "Capitals") << "the PDF puts the title first, the screen the subject";
    EXPECT_EQ(content.subject, "Geography");
    EXPECT_EQ(content.countLine, "2 questions · correct answers in green");
    EXPECT_FALSE(content.arabic);
    ASSERT_EQ(content.cards.size(), 2);
    EXPECT_EQ(content.cards[0].number, "1");
    EXPECT_EQ(content.cards[0].rows, (QList<QuizPdfRow> { { "A", "Paris", false }, { "B", "Rome", true } }));
    EXPECT_EQ(content.cards[0].note, "Rome.");
    EXPECT_EQ(content.cards[1].question, "");
    EXPECT_TRUE(content.cards[1].rows.isEmpty());
    EXPECT_EQ(quizTitle(QStringLiteral("Title: Capitals\nSubject: Geography\n"), QStringLiteral("Quiz")), "Geography");
}

TEST(QuizPdfTest, ArabicQuestionsLetterEveryCardInArabic)
{
    // Only the second question is in Arabic, yet it switches the whole document: the count line
    // changes, and the second row of the plain first card is lettered in Arabic too.
    const QList<QuizzQuestionStruct> questions {
        QuizzQuestionStruct(QStringLiteral("Plain question"), QStringList { "a", "b" }, 0, {}, {}),
        QuizzQuestionStruct(u"سؤال"_qs, QStringList { "x" }, 0, {}, {}),
    };
    const QuizPdfContent content = quizPdfContent(QStringLiteral("Subject: Same\nTitle: Same\n"), questions);
    EXPECT_TRUE(content.arabic);
    EXPECT_EQ(content.countLine, u"2 سؤال · الإجابات الصحيحة باللون الأخضر"_qs);
    EXPECT_EQ(content.cards[0].rows[1].letter, u"ب"_qs);
    EXPECT_TRUE(content.subject.isEmpty()) << "a subject equal to the title is left out";
    // With no details and no questions the title falls back to "Quiz".
    EXPECT_EQ(quizPdfContent({}, {}).title, "Quiz");
}

} // namespace
} // namespace ivra::study::test
