/*
 * Checks that the push parser yields the same events however the bytes are cut into chunks, and
 * that the line and block streams agree with it. Both tests read one table of streams, so a new
 * row tests the two readers together.
 */
#include <backend/cloud/server_sent_event_parser.h>

#include <gtest/gtest.h>

namespace ivra::backend {
namespace {

// An empty line ends a block even when the block holds nothing: "\n\ndata: x\n\n\n" gives "", "",
// "x" and "". The byte order mark literals are split because a hex escape would take the "d" or
// "b" after it as another digit.
const struct {
    const char *name;
    QByteArray bytes;
    QStringList events; // their data
} kStreams[] = {
    { "one event", "data: a\n\n", { "a" } },
    { "data lines joined, CR LF ends", "data: a\r\ndata:b\r\n\r\n", { "a\nb" } },
    { "CR ends, last block without an empty line", "data: a\r\rdata: b", { "a", "b" } },
    { "two, three and four byte characters", "data: café √ 😀\n\n", { QString::fromUtf8("café √ 😀") } },
    { "empty blocks", "\n\ndata: x\n\n\n", { "", "", "x", "" } },
    { "other fields and comments left out",
        ": ping\nid: 7\nevent: delta\nretry: 10\nDATA: no\ndata : no\ndata:  {\"n\":1}  \n\n", { "{\"n\":1}" } },
    { "block without data", "id: 7\n\n", { "" } },
    { "blank data line", "data:   \ndata: c\n\n", { "\nc" } },
    { "no-break and ideographic spaces trimmed", "data:\u00a0 x\u3000\n\n", { "x" } },
    { "byte order mark dropped at the start only",
        "\xEF\xBB\xBF"
        "data: a\n\ndata: \xEF\xBB\xBF"
        "b\n\n",
        { "a", QChar(0xFEFF) + QStringLiteral("b") } },
    { "invalid UTF-8 replaced", "data: a\xFF\n\n", { QString::fromUtf16(u"a\uFFFD") } },
};

QStringList eventsOf(const QList<QByteArray> &chunks)
{
    ServerSentEventParser parser;
    QStringList data;
    const auto add = [&](ServerSentEvent &&event) { data << event.data(); };
    for (const QByteArray &chunk : chunks)
        parser.push(chunk, add);
    // Without finish() a last block that no empty line closed would be lost, such as "b" in "data:
    // a\r\rdata: b".
    parser.finish(add);
    return data;
}

TEST(ServerSentEventParser, ReadsTheSameEventsWhereverTheChunksAreCut)
{
    for (const auto &s : kStreams) {
        EXPECT_EQ(eventsOf({ s.bytes }), s.events) << s.name;
        // Both halves are non-empty: the nine bytes of "data: a\n\n" are cut at 1 to 8. In other
        // rows a cut also falls inside a character or between "\r" and "\n".
        for (qsizetype cut = 1; cut < s.bytes.size(); ++cut)
            EXPECT_EQ(eventsOf({ s.bytes.first(cut), s.bytes.sliced(cut) }), s.events) << s.name << ", cut at " << cut;
        // Byte by byte, with empty chunks between: a "\r" and its "\n" may be chunks apart.
        QList<QByteArray> bytes;
        for (const char c : s.bytes)
            bytes << QByteArray(1, c) << QByteArray();
        EXPECT_EQ(eventsOf(bytes), s.events) << s.name << ", byte by byte";
    }
}

TEST(ServerSentEventParser, TheLineAndBlockStreamsReadTheSameEvents)
{
    for (const auto &s : kStreams) {
        StreamController<QByteArray> bytes;
        QStringList data;
        Subscription sub
            = ServerSentEventLineTransformer().bind(utf8Lines(bytes.stream())).listen([&](const QString &b) {
                  data << ResponseStreamMessage(b).event().data();
              });
        bytes.add(s.bytes);
        // Closing delivers the last unclosed block, and the check follows with no event loop turn,
        // so delivery must be synchronous.
        bytes.close();
        EXPECT_EQ(data, s.events) << s.name;
    }
}

} // namespace
} // namespace ivra::backend
