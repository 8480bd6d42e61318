/*
 * Checks the functions that pull single fields out of labelled reply text, along with a time
 * difference and a Base64 round trip. Most tests walk a table of inputs and expected results in
 * one loop and stream the input on failure, so the broken row can be told from the others. For
 * most readers nothing found is std::nullopt or an empty list, while extractHighlights and
 * extractKey give an empty string. The tests share no state, so rows can be added or moved freely.
 */
#include <base/answer_parsers.h>

#include <gtest/gtest.h>

#include "support/qt_printers.h"

#include <limits>

using namespace ivra::base;

namespace {

using OptText = std::optional<QString>;

// Gives a present optional even for an empty literal, which is how a row can expect an empty
// result as distinct from std::nullopt.
OptText some(const char16_t *text)
{
    return QString::fromUtf16(text);
}

} // namespace

TEST(AnswerParsersTest, TitleIsTheCleanedRestOfItsLine)
{
    // Markup signs and blanks are stripped from both ends, so ## Title: `_Energy_` ## leaves
    // Energy. If nothing is left, as with ***, the title is absent and not empty. A line break
    // right after the label also gives absence: the next line is never taken in its place.
    const struct {
        const char16_t *text;
        OptText title;
    } cases[] = {
        { u"Title: **Forces**\nSubject: Physics", some(u"Forces") },
        { u"Title: **Forces**", std::nullopt }, // last line without a line break is not read
        { u"## Title: `_Energy_` ##\n", some(u"Energy") },
        { u"Title: *** \nmore", std::nullopt },
        { u"Title:\r\nmore", std::nullopt },
        { u"Title:\u00a0Waves\u00a0\n", some(u"Waves") },
        { u"Content: x\nTitle: First\nTitle: Second\n", some(u"First") },
        { u"no label at all\n", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractTitle(QString::fromUtf16(c.text)), c.title) << QString::fromUtf16(c.text).toStdString();
}

TEST(AnswerParsersTest, SubjectIgnoresLetterCaseAndStopsAtTheLineEnd)
{
    // Unlike the title, the subject may stand on the last line without a line break, as subject:
    // **Math** shows. The input is itself optional, and an absent one gives an absent subject.
    const struct {
        OptText text;
        OptText subject;
    } cases[] = {
        { some(u"SUBJECT: Physics\nTitle: x"), some(u"Physics") },
        { some(u"subject: **Math**"), some(u"Math") },
        { some(u"Subject: Chemistry\r\nTitle: x"), some(u"Chemistry") },
        { some(u"Subject:Physics"), std::nullopt }, // the space is part of the label
        { some(u"Subject: ** __ **\n"), std::nullopt },
        { some(u"Subject: \nPhysics"), std::nullopt },
        { std::nullopt, std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractSubject(c.text), c.subject) << c.text.value_or(QStringLiteral("<absent>")).toStdString();
}

TEST(AnswerParsersTest, ContentLiesBetweenContentAndTitle)
{
    // The labels must come in this order: a Title: ahead of Content: does not close it.
    // Content:Title: gives a present empty string, while a missing label gives std::nullopt, so
    // the two outcomes stay distinct.
    const struct {
        const char16_t *text;
        OptText content;
    } cases[] = {
        { u"Content: x Title: y", some(u"x") },
        { u"Content:\n  2 + 2 = ?\nTitle: Sum\n", some(u"2 + 2 = ?") },
        { u"Content:Title:", some(u"") },
        { u"Title: y", std::nullopt },
        { u"Content: x", std::nullopt },
        { u"Title: y Content: x", std::nullopt },
        { u"Content Title:", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractContent(QString::fromUtf16(c.text)), c.content) << QString::fromUtf16(c.text).toStdString();
}

TEST(AnswerParsersTest, FlashcardPairsAreMatchedByPosition)
{
    // Questions and answers are collected separately and joined by index, and the surplus of the
    // longer list is dropped: two questions and three answers give two pairs, without extra. An
    // entry broken over two lines takes no index, so in the third row c is the first question, f
    // the first answer, and they form a pair.
    const struct {
        const char16_t *text;
        QStringList pairs;
    } cases[] = {
        { u"Questions\n[ What is F? ]\n[Unit of F?]\nAnswers\n{ ma }\n{N}\n{extra}",
            { u"Q:[What is F?] A:{ma}"_qs, u"Q:[Unit of F?] A:{N}"_qs } },
        // The question capture runs to the end, so brackets among the answers are questions too.
        { u"Questions [q1] Answers {a1 [x]} {a2}", { u"Q:[q1] A:{a1 [x]}"_qs, u"Q:[x] A:{a2}"_qs } },
        // A bracket pair never spans a line break.
        { u"Questions [a\nb] [c]\r Answers {d\ne} {f}", { u"Q:[c] A:{f}"_qs } },
        { u"Answers {a}", {} },
        { u"Questions [q]", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractQAs(QString::fromUtf16(c.text)), c.pairs) << QString::fromUtf16(c.text).toStdString();
}

TEST(AnswerParsersTest, QuizQuestionsKeepTheirSpaces)
{
    // Only brackets after the word Questions count, so [no] is passed over, and [c\rd] is dropped
    // because a carriage return is a line break too. The blanks in [ a ] stay, whereas extractQAs
    // trims them.
    EXPECT_EQ(extractQsForQuizzes(QStringLiteral("Intro [no]\nQuestions\n[ a ]\n[b] [c\rd]")),
        (QStringList { u" a "_qs, u"b"_qs }));
    EXPECT_TRUE(extractQsForQuizzes(QStringLiteral("[a] [b]")).isEmpty());
    EXPECT_TRUE(extractQsForQuizzes(QStringLiteral("Questions none")).isEmpty());
}

TEST(AnswerParsersTest, HighlightsAndKeyConceptsReadTheirSections)
{
    // Both readers run over the same text, so the two sections may stand in either order. Only the
    // first marked span of a section is returned, and it may cross a line break. A span holds at
    // least one character, which is why ^^x^ gives ^x. Marks ahead of the section label do not
    // count, and an unclosed mark gives an empty string.
    const struct {
        const char16_t *text;
        const char16_t *highlights;
        const char16_t *key;
    } cases[] = {
        { u"Key Concepts: <Newton> <Joule>\nHighlights\n^one\ntwo^ ^three^", u"one\ntwo", u"Newton" },
        { u"Highlights ^^x^ Key Concepts >a<b>", u"^x", u"b" },
        { u"^a^ <b> Highlights ^ Key Concepts <c", u"", u"" },
        { u"nothing here", u"", u"" },
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(extractHighlights(text), QString::fromUtf16(c.highlights)) << text.toStdString();
        EXPECT_EQ(extractKey(text), QString::fromUtf16(c.key)) << text.toStdString();
    }
}

TEST(AnswerParsersTest, EmojiIsTheFirstCodePointInTheRanges)
{
    // Position in the text decides, so the sun wins over the face behind it. The result is one
    // whole code point, which may take two UTF-16 units. The ranges have gaps: in the row with
    // three signs the first is passed over and the second is the result.
    const struct {
        const char16_t *text;
        OptText emoji;
    } cases[] = {
        { u"Physics 🚀 and 😀", some(u"🚀") },
        { u"☀😀", some(u"☀") },
        { u"Gold ⭐ star", some(u"⭐") },
        { u"Flag 🇸🇦", some(u"\U0001F1F8") }, // only the first regional indicator
        { u"a → b", some(u"→") },
        { u"⏰ alarm", some(u"⏰") },
        { u"\xD83D x 🧪", some(u"🧪") }, // a lone surrogate is skipped
        { u"⏴ ✀ 🫶", some(u"✀") },
        { u"🫷", some(u"🫷") },
        { u"plain text 123 ©", std::nullopt },
        { u"", std::nullopt },
    };
    for (const auto &c : cases)
        EXPECT_EQ(extractEmoji(QString::fromUtf16(c.text)), c.emoji) << QString::fromUtf16(c.text).toStdString();
}

TEST(AnswerParsersTest, TimeReqIsTheTruncatedDifference)
{
    EXPECT_EQ(timeReq(std::nullopt, 100), std::nullopt);
    EXPECT_EQ(timeReq(1700000000, 1700000042), 42);
    EXPECT_EQ(timeReq(20, 15), -5);
    // 1 minus the smallest qint64 does not fit into a qint64, so the result is absent instead of a
    // wrapped number.
    EXPECT_EQ(timeReq(std::numeric_limits<qint64>::min(), 1), std::nullopt);
}

TEST(AnswerParsersTest, Base64RoundTripsEveryByte)
{
    FFUploadedFile file;
    file.name = QStringLiteral("photo.jpg");
    // Covers zero and the bytes above 127, which a detour through text decoding would damage.
    for (int b = 0; b < 256; ++b)
        file.bytes.append(char(b));
    const QString text = fileToBase64String(file);
    // 256 bytes are 85 groups of three and one byte over, so the text has to end in padding. A
    // length divisible by three would not test this.
    EXPECT_TRUE(text.endsWith(u'=')) << "standard Base64 keeps its padding";
    // The group f9 fa fb starts with the six bits 111110, which is 62: + in the standard alphabet
    // but - in the URL-safe one. The input therefore does reach the signs in which the alphabets
    // differ.
    EXPECT_FALSE(text.contains(u'-') || text.contains(u'_'));
    const FFUploadedFile back = base64toFile(text);
    EXPECT_EQ(back.bytes, file.bytes);
    // The text carries the bytes alone, so the name set above is not restored.
    EXPECT_TRUE(back.name.isEmpty());
    EXPECT_TRUE(back.originalFilename.isEmpty());

    // Reading accepts both alphabets: -_8= and +/8= give the same two bytes. Text that is not
    // Base64 gives empty bytes, just as empty text does.
    const struct {
        const char *text;
        QByteArray bytes;
    } cases[] = {
        { "aGk=", "hi" },
        { "-_8=", QByteArray::fromHex("fbff") },
        { "+/8=", QByteArray::fromHex("fbff") },
        { "not base64!", {} },
        { "", {} },
    };
    for (const auto &c : cases)
        EXPECT_EQ(base64toFile(QString::fromLatin1(c.text)).bytes, c.bytes) << c.text;
}
