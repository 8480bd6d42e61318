/*
 * Checks the reader that turns a chat answer, a JSON object still arriving, into text and
 * suggestions, and the scanner that takes the content out of one stream event. The same strings go
 * through a one-shot read and through a reader fed in small pieces, and both must agree, so the
 * place where an answer is cut has no effect on the result. The delta scanner is held to a table
 * of events and then to a full decoding of the same data.
 */
#include <chat/engine/answer_reader.h>
#include <chat/engine/stream_delta.h>

#include <gtest/gtest.h>

namespace ivra::chat {
namespace {

// The last piece may be shorter than the rest, since mid() stops at the end of the string.
// pieceSize must be above zero, or the loop would not advance.
IvraChatReading readInPieces(const QString &answer, qsizetype pieceSize)
{
    IvraAnswerReader reader;
    for (qsizetype i = 0; i < answer.size(); i += pieceSize)
        reader.feed(QStringView(answer).mid(i, pieceSize));
    return reader.reading();
}

const QString kReply = QStringLiteral(
    R"({"type":"TextMessage","data":{"type":"TextMessage","text":"Step 1: add \"2\".\nStep 2: done \u00e9 \ud83d\ude00"},"suggested_responses":["Why?","x",3,"Show me","More","Extra"]})");

TEST(AnswerReaderTest, CutOffAnswersShowTheTextSoFar)
{
    struct Case {
        const char *name;
        QString answer;
        QString text;
    };
    const Case cases[] = {
        { "open string", QStringLiteral(R"({"type":"TextMessage","data":{"text":"Hello wor)"),
            QStringLiteral("Hello wor") },
        { "colon after the last comma", QStringLiteral(R"({"type":"TextMessage","data":{"text":"Step 1:)"),
            QStringLiteral("Step 1:") },
        { "key without value", QStringLiteral(R"({"type":"TextMessage","data":{"text":)"), QString() },
        { "half a key", QStringLiteral(R"({"data":{"te)"), QString() },
        { "half an escape", QStringLiteral(R"({"data":{"text":"a\)"), QStringLiteral("a") },
        { "half a unicode escape", QStringLiteral(R"({"data":{"text":"a\u00)"), QStringLiteral("a") },
        { "half an escaped pair", QStringLiteral(R"({"data":{"text":"a\ud83d)"), QStringLiteral("a") },
        { "half a raw pair", QStringLiteral("{\"data\":{\"text\":\"a") + QChar(0xD83D), QStringLiteral("a") },
        { "fields without text", QStringLiteral(R"({"data":{"title":"T","subtitle":" ","body":"B)"),
            QStringLiteral("T\n\nB") },
        { "text not a text", QStringLiteral(R"({"data":{"text":5,"title":"T"}})"), QStringLiteral("T") },
        { "data not a map", QStringLiteral(R"({"data":"plain"})"), QString() },
        { "not an object", QStringLiteral(R"(["a"])"), QString() },
        { "plain words", QStringLiteral("Hello"), QString() },
        { "repeated key: the last wins", QStringLiteral(R"({"data":{"text":"one","text":"two)"),
            QStringLiteral("two") },
        { "text after nested values",
            QStringLiteral(R"({"x":[{"text":"no"},[]],"data":{"m":{"text":"no"},"text":"yes)"), QStringLiteral("yes") },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ivraChatRead(c.answer).text, c.text) << c.name;
        // One character at a time stops the reader at every possible point inside keys, escapes
        // and pairs, so state that is not carried from one feed to the next shows up here.
        EXPECT_EQ(readInPieces(c.answer, 1).text, c.text) << c.name << ", one character at a time";
    }
}

TEST(AnswerReaderTest, WholeAnswerInAnyPiecesReadsAsDecoded)
{
    const IvraChatReading whole = ivraChatRead(kReply);
    EXPECT_EQ(whole.text, QStringLiteral("Step 1: add \"2\".\nStep 2: done é 😀"));
    EXPECT_EQ(
        whole.suggestions, (QStringList { QStringLiteral("Why?"), QStringLiteral("Show me"), QStringLiteral("More") }))
        << "one-character and non-text suggestions are skipped, three at most";
    for (qsizetype size : { 1, 2, 3, 7, 64 })
        EXPECT_EQ(readInPieces(kReply, size), whole) << size;
}

TEST(AnswerReaderTest, TextGrowsWithEveryPieceAndNeverShowsHalfAPair)
{
    IvraAnswerReader reader;
    QString shown;
    quint64 revision = reader.revision();
    for (qsizetype i = 0; i < kReply.size(); ++i) {
        reader.feed(QStringView(kReply).mid(i, 1));
        const QString text = reader.reading().text;
        // Text once shown may only be added to. A reader that showed half an escape and corrected
        // it later would fail here.
        EXPECT_TRUE(text.startsWith(shown)) << "at " << i;
        EXPECT_FALSE(!text.isEmpty() && text.back().isHighSurrogate()) << "at " << i;
        // Checked in one direction only: a new text needs a new revision, while the revision may
        // also move when the text stays the same.
        if (text != shown) {
            EXPECT_NE(reader.revision(), revision) << "a changed text has a new revision";
        }
        shown = text;
        revision = reader.revision();
    }
    EXPECT_EQ(shown, ivraChatRead(kReply).text);
}

TEST(AnswerReaderTest, BlankAnswersReadEmpty)
{
    EXPECT_EQ(ivraChatRead(QStringLiteral(" \n")), IvraChatReading {});
    EXPECT_EQ(ivraChatRead(QStringLiteral(R"({"data":{"text":"   "}})")).text, QStringLiteral("   "))
        << "untrimmed: the engine decides a blank answer failed";
}

TEST(AnswerReaderTest, DeltaIsTheFirstChoicesContent)
{
    struct Case {
        const char *json;
        QString delta;
    };
    // The event must be valid JSON from end to end: trailing words, a comma before a bracket, the
    // number 01 or a raw tab in a string spoil all of it, even after good content. A repeated key
    // replaces the earlier one at each level, also when the later value is unusable, so "one"
    // followed by null gives nothing.
    const Case cases[] = {
        { R"({"choices":[{"delta":{"content":"Hi"}},{"delta":{"content":"no"}}]})", QStringLiteral("Hi") },
        { R"({"choices":[]})", QString() },
        { R"({"choices":[{"delta":{"content":3}}]})", QString() },
        { R"({"choices":[{"delta":{}}]})", QString() },
        { R"({"choices":{"delta":{"content":"x"}}})", QString() },
        { R"("[DONE]")", QString() },
        { "[DONE]", QString() },
        { R"({"choices":[{"delta":{"content":"Hi"}}]} trailing)", QString() },
        { R"({"choices":[{"delta":{"content":"a\n\u00e9\ud83d\ude00"}}]})", QStringLiteral("a\né😀") },
        { R"({"choices":[{"delta":{"content":"one","content":"two"}}]})", QStringLiteral("two") },
        { R"({"choices":[{"delta":{"content":"one","content":null}}]})", QString() },
        { R"({"x":{"choices":[{"delta":{"content":"deep"}}]}})", QString() },
        { R"({"choices":[[{"delta":{"content":"x"}}]]})", QString() },
        { R"({"choices":[{"delta":{"content":"Hi"},"delta":{"content":"Yo"}}]})", QStringLiteral("Yo") },
        { R"({"choices":[{"delta":{"content":"Hi"},"delta":5}]})", QString() },
        { R"({"choices":[{"delta":{"content":"Hi"}}],"choices":[]})", QString() },
        { R"({"id":-1.5e+3,"ok":true,"n":null,"choices":[{"index":0,"delta":{"role":"assistant","content":"x"}}]})",
            QStringLiteral("x") },
        { R"({"choices":[{"delta":{"content":"\ud83d"}}]})", QString() },
        { "{\"choices\":[{\"delta\":{\"content\":\"a\tb\"}}]}", QString() },
        { R"({"choices":[{"delta":{"content":"x"}},]})", QString() },
        { R"({"choices":[{"delta":{"content":"x"}}],"n":01})", QString() },
        { R"({"choices":[{"delta":{"content":"\x"}}]})", QString() },
    };
    for (const Case &c : cases)
        EXPECT_EQ(ivraChatDelta(QString::fromUtf8(c.json)), c.delta) << c.json;
}

// The delta as the decoded value defines it.
QString decodedDelta(const QString &data)
{
    const std::optional<Value> value = Value::parseJson(data);
    if (!value)
        return {};
    const Value choices = (*value)["choices"];
    // The empty check has to come before front(), which is undefined on an empty list.
    if (!choices.isList() || choices.toList().empty())
        return {};
    const Value content = choices.toList().front()["delta"]["content"];
    return content.isString() ? content.toString() : QString();
}

TEST(AnswerReaderTest, DeltaScannerAgreesWithDecodingOnEveryCut)
{
    // The second event has spaces around its tokens and one after the closing brace, so its last
    // two cuts are both complete and must both give "x". The third has a list as content, which is
    // no delta even when complete.
    const QString events[] = {
        QStringLiteral(R"({"id":"c1","choices":[{"index":0,"delta":{"content":"a \"q\" \\ \u00e9\ud83d\ude00\n"}}]})"),
        QStringLiteral(R"( {"choices" : [ {"delta" : {"content" : "x" } } , {"delta":{"content":"y"}} ] } )"),
        QStringLiteral(R"({"choices":[{"delta":{"content":[1,2.5e-3,true,false,null,{"k":"v"}]}}]})"),
    };
    // Runs from the empty string at cut 0 up to the whole event at cut == size, hence the <=.
    for (const QString &event : events)
        for (qsizetype cut = 0; cut <= event.size(); ++cut) {
            const QString data = event.left(cut);
            EXPECT_EQ(ivraChatDelta(data), decodedDelta(data)) << data.toStdString();
        }
}

} // namespace
} // namespace ivra::chat
