/*
 * Pins how a chat topic is built from a recording, a solution, flashcards or a quiz, and how it is
 * handed to the next chat. The builders turn loosely formatted text into a kind, a one-line title
 * and a labelled material, both with a length cap. The expected strings are exact, so a changed
 * label, space or line break fails here. The last test covers the single pending slot that open
 * fills and take empties.
 */
#include <chat/api/ask_ai.h>
#include <chat/engine/api/chat_topic.h>

#include <ui/device/fake_haptics.h>

#include <gtest/gtest.h>

namespace ivra::chat {
namespace {

const QString kEllipsis = QStringLiteral("…");

TEST(ChatTopicTest, ShortTitleIsOneLineOfAtMost80)
{
    const QString hundred(100, u'a');
    // The ellipsis comes on top of the limit: 100 letters become 80 and the mark, 81 in all.
    // Exactly 80 letters pass unchanged.
    EXPECT_EQ(ivraChatShortTitle(hundred), QString(80, u'a') + kEllipsis);
    EXPECT_EQ(ivraChatShortTitle(QString(80, u'b')), QString(80, u'b'));
    // Runs of spaces, tabs and line breaks shrink to one space, and both ends are trimmed.
    EXPECT_EQ(
        ivraChatShortTitle(QStringLiteral("  Cell\n\nbiology  \t basics ")), QStringLiteral("Cell biology basics"));
    EXPECT_EQ(ivraChatShortTitle({}), QString());
}

TEST(ChatTopicTest, CutsNeverSplitASurrogatePair)
{
    // 79 letters and an emoji: the 80-unit cut would fall inside the emoji, so it is left out.
    const QString title = QString(79, u'x') + QStringLiteral("😀 and more");
    const QString shortTitle = ivraChatShortTitle(title);
    EXPECT_EQ(shortTitle, QString(79, u'x') + kEllipsis);
    // An emoji is two UTF-16 units, so this text has three. A cut at 2 would keep half of the
    // emoji and therefore falls back to 1.
    EXPECT_EQ(ivraCutText(QStringLiteral("a😀"), 2), QStringLiteral("a"));
    EXPECT_EQ(ivraCutText(QStringLiteral("a😀"), 3), QStringLiteral("a😀"));
    EXPECT_EQ(ivraCutText(QStringLiteral("ab"), 0), QString());
}

TEST(ChatTopicTest, MaterialIsCappedAt9000)
{
    const QString label = QStringLiteral("Question:\n");
    // The cap counts the label too: its 10 characters and 8990 letters make exactly 9000, which
    // stays whole. One more letter brings the cut and the ellipsis.
    const QString exact = label + QString(9000 - label.size(), u'q');
    EXPECT_EQ(IvraChatTopic::solution(QStringLiteral("Content: ") + exact.mid(label.size())).material(), exact);
    const IvraChatTopic over = IvraChatTopic::solution(QStringLiteral("Content: ") + exact.mid(label.size()) + u'q');
    EXPECT_EQ(over.material(), exact + kEllipsis);
    const IvraChatTopic q = IvraChatTopic::quiz(0, { { QString(9000, u'q'), {}, 0, {} } }, {});
    // 9000 characters and the ellipsis.
    EXPECT_EQ(q.material().size(), 9001);
    EXPECT_TRUE(q.material().endsWith(kEllipsis)) << "the cap may cut the closing sentence";
}

TEST(ChatTopicTest, Recording)
{
    const IvraChatTopic both = IvraChatTopic::recording(
        QStringLiteral(" Cells divide. "), QStringLiteral("Bio\n101"), QStringLiteral("Today…"));
    EXPECT_EQ(both.kind(), QStringLiteral("recording"));
    EXPECT_EQ(both.title(), QStringLiteral("Bio 101"));
    EXPECT_EQ(both.material(), QStringLiteral("Summary:\nCells divide.\n\nTranscript:\nToday…"));

    const QString transcript(70000, u't');
    const IvraChatTopic longOne = IvraChatTopic::recording({}, {}, transcript);
    // A recording has a higher cap: the label's 12 characters and 59988 letters make 60000, then
    // the ellipsis.
    EXPECT_EQ(longOne.material(), QStringLiteral("Transcript:\n") + QString(59988, u't') + kEllipsis);
    // A blank summary leaves no bare label behind; the material is empty.
    EXPECT_EQ(IvraChatTopic::recording(QStringLiteral("  "), {}, {}).material(), QString());
}

TEST(ChatTopicTest, Solution)
{
    const IvraChatTopic full
        = IvraChatTopic::solution(QStringLiteral("Content: Solve x^2 = 9\nTitle: Square roots\nSubject: Math\nDetailed "
                                                 "Answer: Take roots.\nFinal Answer: x = ±3"));
    EXPECT_EQ(full.kind(), QStringLiteral("solution"));
    EXPECT_EQ(full.title(), QStringLiteral("Square roots"));
    EXPECT_EQ(
        full.material(), QStringLiteral("Question:\nSolve x^2 = 9\n\nSolution:\nTake roots.\n\nFinal answer:\nx = ±3"));

    // Without labels the whole text becomes the question, and its first line serves as the title.
    const IvraChatTopic unlabelled = IvraChatTopic::solution(QStringLiteral("What is 2+2?\nShow work"));
    EXPECT_EQ(unlabelled.material(), QStringLiteral("Question:\nWhat is 2+2?\nShow work"));
    EXPECT_EQ(unlabelled.title(), QStringLiteral("What is 2+2?"));

    const IvraChatTopic blank = IvraChatTopic::solution(QStringLiteral("   "));
    EXPECT_EQ(blank.material(), QString());
    EXPECT_EQ(blank.title(), QString());
}

TEST(ChatTopicTest, Flashcards)
{
    // A card in the Q:[...] A:{...} form is split and its parts trimmed, while a line break inside
    // the question survives. A card in another form is kept as it is.
    const IvraChatTopic given = IvraChatTopic::flashcards(QStringLiteral("Title: Arithmetic\nSubject: Math"),
        { QStringLiteral("Q:[What is 2+2?] A:{4}"), QStringLiteral(" Q:[Two\nlines] A:{ yes } "),
            QStringLiteral("loose note") });
    EXPECT_EQ(given.kind(), QStringLiteral("flashcards"));
    EXPECT_EQ(
        given.material(), QStringLiteral("1. Q: What is 2+2?\n   A: 4\n2. Q: Two\nlines\n   A: yes\n3. loose note"));
    EXPECT_EQ(given.title(), QStringLiteral("Arithmetic"));

    // With no cards in the list, they are read from the Questions and Answers lines of the text.
    const IvraChatTopic fromText = IvraChatTopic::flashcards(
        QStringLiteral("Subject: Chemistry\nQuestions: [What is H2O?]\nAnswers: {Water}"), {});
    EXPECT_EQ(fromText.title(), QStringLiteral("Chemistry")) << "no title: the subject";
    EXPECT_EQ(fromText.material(), QStringLiteral("1. Q: What is H2O?\n   A: Water"));
}

TEST(ChatTopicTest, Quiz)
{
    // The number after the options is the zero-based right answer. Both -1 and an index past the
    // end, such as 1 with a single option, leave out the "Right answer" line; an empty explanation
    // leaves out "Why".
    const std::vector<IvraChatQuizQuestion> questions {
        { QStringLiteral("2+2?"), { QStringLiteral("3"), QStringLiteral("4") }, 1, QStringLiteral(" Add. ") },
        { QStringLiteral("Sky?"), { QStringLiteral("Blue") }, -1, {} },
        { QStringLiteral("Sea?"), { QStringLiteral("Wet") }, 1, {} },
    };
    // The current question is zero-based as well, so 1 is written as question 2.
    const IvraChatTopic quiz = IvraChatTopic::quiz(1, questions, QStringLiteral("Mixed\tquiz"));
    EXPECT_EQ(quiz.kind(), QStringLiteral("quiz"));
    EXPECT_EQ(quiz.title(), QStringLiteral("Mixed quiz"));
    EXPECT_EQ(quiz.material(),
        QStringLiteral("1. 2+2?\n   A) 3   B) 4\n   Right answer: B) 4\n   Why: Add.\n"
                       "2. Sky?\n   A) Blue\n"
                       "3. Sea?\n   A) Wet\n\n"
                       "The student is on question 2."));
}

TEST(AskAITest, TheLatestTopicWaitsForExactlyOneChat)
{
    ui::FakeHaptics haptics;
    // The slot is static and shared by the whole program, so a topic left by another test has to
    // go first.
    IvraAskAI::pending.reset();
    IvraAskAI::open(
        nullptr, haptics, IvraChatTopic(QStringLiteral("quiz"), QStringLiteral("First"), QStringLiteral("m")));
    IvraAskAI::open(
        nullptr, haptics, IvraChatTopic(QStringLiteral("quiz"), QStringLiteral("Second"), QStringLiteral("m")));
    EXPECT_EQ(haptics.calls().size(), 2u);
    // The second open replaced the first topic, and taking it clears the slot, so the next take
    // gives nothing.
    const std::optional<IvraChatTopic> taken = IvraAskAI::take();
    ASSERT_TRUE(taken);
    EXPECT_EQ(taken->title(), QStringLiteral("Second"));
    EXPECT_FALSE(IvraAskAI::take()) << "a later chat is a free chat";
}

} // namespace
} // namespace ivra::chat
