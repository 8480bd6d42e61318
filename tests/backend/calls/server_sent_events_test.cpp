/*
 * Tests the stages that turn response bytes into server-sent events: utf8Lines decodes chunks into
 * lines, the transformer groups lines into blocks, and ResponseStreamMessage reads the data of a
 * block. serverSentEvents goes from bytes to events in one step. The stages may hold an unfinished
 * character, line or block between chunks, and the tests check that closing the input flushes it,
 * that an error does not discard it, and that cancelling lets go of the source.
 */
#include <backend/cloud/server_sent_events.h>

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace ivra::backend {
namespace {

// The blocks the transformer makes of these lines, and whether the output closed.
QStringList blocksOf(const QStringList &lines, bool *closed = nullptr)
{
    StreamController<QString> input;
    QStringList blocks;
    Subscription sub = ServerSentEventLineTransformer()
                           .bind(input.stream())
                           .listen([&](const QString &block) { blocks << block; }, {},
                               [closed] {
                                   if (closed)
                                       *closed = true;
                               });
    for (const QString &line : lines)
        input.add(line);
    // Closing flushes a block that no empty line has ended and then closes the output. The blocks
    // are returned straight away, so all of this has to happen within the call.
    input.close();
    return blocks;
}

TEST(ServerSentEventLineTransformer, GroupsLinesIntoBlocks)
{
    // The empty line ends a block and is not part of it; the lines before it are joined with "\n"
    // and no trailing one. With "data: a", "", "" the first empty line ends "data: a" and the
    // second ends a block with no lines, which is still passed on as "".
    const struct {
        const char *name;
        QStringList lines;
        QStringList blocks;
    } cases[] = {
        { "two data lines and an end", { "data: a", "data: b", "" }, { "data: a\ndata: b" } },
        { "two empty lines make an empty block", { "data: a", "", "" }, { "data: a", "" } },
        { "last block without an empty line", { "data: a", "", "data: b" }, { "data: a", "data: b" } },
        { "nothing", {}, {} },
    };
    for (const auto &c : cases) {
        bool closed = false;
        EXPECT_EQ(blocksOf(c.lines, &closed), c.blocks) << c.name;
        EXPECT_TRUE(closed) << c.name;
    }
}

TEST(ServerSentEventLineTransformer, EachBoundStreamHasItsOwnCarryAndErrorsPassOn)
{
    // Both streams are bound through one const transformer and filled in turn. If the unfinished
    // block lived in the transformer, "data: x" and "data: y" would end up in the same block.
    StreamController<QString> first, second;
    const ServerSentEventLineTransformer transformer;
    QStringList blocks;
    QStringList errors;
    Subscription a
        = transformer.bind(first.stream())
              .listen([&](const QString &b) { blocks << "1:" + b; }, [&](const Error &e) { errors << e.code; });
    Subscription b = transformer.bind(second.stream()).listen([&](const QString &b) { blocks << "2:" + b; });
    first.add("data: x");
    second.add("data: y");
    // The error arrives while "data: x" is still unfinished. It is passed on at once, and the
    // empty line that follows must still complete that block.
    first.addError(Error { "unavailable", "dropped", {} });
    first.add("");
    second.add("");
    EXPECT_EQ(blocks, (QStringList { "1:data: x", "2:data: y" }));
    EXPECT_EQ(errors, QStringList { "unavailable" });
}

TEST(ServerSentEvent, ParsesTheDataOfABlock)
{
    // Field names must match exactly, so "DATA: x" and "data : y" add nothing. Data lines are
    // trimmed before they are joined: a blank one followed by "c" gives "\nc". The json column is
    // empty where the joined data is not JSON, as with "a\nb".
    const struct {
        const char *name;
        QString block;
        QString data;
        std::optional<Value> json;
    } cases[] = {
        { "data lines joined", "data: a\ndata: b", "a\nb", std::nullopt },
        { "event name not kept", "event: delta\ndata: {\"n\":1}", "{\"n\":1}", Value(ValueMap { { "n", 1 } }) },
        { "padded JSON", "data:   {\"n\":2}  ", "{\"n\":2}", Value(ValueMap { { "n", 2 } }) },
        { "blank data line", "data:   \ndata: c", "\nc", std::nullopt },
        { "other fields and comments", ": ping\nid: 7\nretry: soon\nDATA: x\ndata : y", "", std::nullopt },
        { "empty block", "", "", std::nullopt },
    };
    for (const auto &c : cases) {
        const ResponseStreamMessage message(c.block);
        EXPECT_EQ(message.event().data(), c.data) << c.name;
        EXPECT_EQ(message.event().jsonData(), c.json) << c.name;
    }
}

TEST(Utf8Lines, DecodesAcrossChunkBorders)
{
    // "é" takes two bytes in UTF-8 and the emoji four, so left(1) is a first byte whose character
    // is incomplete.
    const QByteArray e = QString::fromUtf16(u"é").toUtf8();
    const QByteArray emoji = QString::fromUtf16(u"😀").toUtf8();
    // A "\r" at the end of one chunk and a "\n" at the start of the next are one line end;
    // counting both would put an empty line between "a" and "b". The byte 0xD8 starts a two-byte
    // character, but "\n" cannot continue it: the broken byte becomes U+FFFD and the "\n" still
    // ends the line.
    const struct {
        const char *name;
        QList<QByteArray> chunks;
        QStringList lines;
    } cases[] = {
        { "two-byte character split", { "caf" + e.left(1), e.mid(1) + "\n" }, { QString::fromUtf16(u"café") } },
        { "four-byte character split thrice", { emoji.left(1), emoji.mid(1, 2), emoji.mid(3) + "\n" },
            { QString::fromUtf16(u"😀") } },
        { "CR LF split", { "a\r", "\nb\n" }, { "a", "b" } },
        { "CR alone and empty lines", { "a\rb\n\nc" }, { "a", "b", "", "c" } },
        // The byte after a broken character is kept, line end or not, wherever the cut falls.
        { "broken character before a split line end", { "a\xd8", "\nb\n" }, { QString::fromUtf16(u"a\uFFFD"), "b" } },
        { "broken character inside a piece", { "a\xd8\nb\n" }, { QString::fromUtf16(u"a\uFFFD"), "b" } },
        { "character cut off by the end", { "a\n", e.left(1) }, { "a", QString::fromUtf16(u"\uFFFD") } },
    };
    for (const auto &c : cases) {
        StreamController<QByteArray> bytes;
        QStringList lines;
        bool closed = false;
        Subscription sub
            = utf8Lines(bytes.stream()).listen([&](const QString &line) { lines << line; }, {}, [&] { closed = true; });
        for (const QByteArray &chunk : c.chunks)
            bytes.add(chunk);
        // The end of the input delivers what is still held: "c" without a line end, or a lone
        // first byte as U+FFFD.
        bytes.close();
        EXPECT_EQ(lines, c.lines) << c.name;
        EXPECT_TRUE(closed) << c.name;
    }
}

TEST(ServerSentEvents, PassesErrorsOnAndEndsWithTheLastBlock)
{
    StreamController<QByteArray> bytes;
    QStringList seen;
    bool closed = false;
    Subscription sub = serverSentEvents(bytes.stream())
                           .listen([&](const ServerSentEvent &event) { seen << event.data(); },
                               [&](const Error &error) { seen << "error " + error.code; }, [&] { closed = true; });
    // The chunk ends inside a field name. "da" has to survive the error and join "ta: b" into
    // "data: b", which stays unseen until the close because no line end follows it.
    bytes.add("data: a\n\nda");
    bytes.addError(Error { "unavailable", "dropped", {} });
    bytes.add("ta: b");
    EXPECT_EQ(seen, (QStringList { "a", "error unavailable" }));
    bytes.close();
    EXPECT_EQ(seen, (QStringList { "a", "error unavailable", "b" }));
    EXPECT_TRUE(closed);
}

TEST(ServerSentEvents, CancellingStopsReadingTheBytes)
{
    StreamController<QByteArray> bytes;
    Subscription sub = serverSentEvents(bytes.stream()).listen([](const ServerSentEvent &) {});
    EXPECT_TRUE(bytes.hasListeners());
    // Cancelling the outermost subscription must reach back through the decoding stages to the
    // byte stream, or the source would go on feeding a reader nobody listens to.
    sub.cancel();
    EXPECT_FALSE(bytes.hasListeners());
}

} // namespace
} // namespace ivra::backend
