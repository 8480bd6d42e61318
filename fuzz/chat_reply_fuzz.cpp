// The tutor's streamed reply: each event's data gives a delta, and the deltas build an answer
// read while it streams. Whatever the text and however it is cut into pieces, the streamed
// reading is the one of the whole text fed at once. The first byte is the piece length.
#include "fuzz_check.h"

#include <chat/engine/answer_reader.h>
#include <chat/engine/stream_delta.h>

#include <cstddef>
#include <cstdint>

namespace {

ivra::chat::IvraChatReading readInPieces(const QString &text, qsizetype piece)
{
    ivra::chat::IvraAnswerReader reader;
    for (qsizetype at = 0; at < text.size(); at += piece)
        reader.feed(QStringView(text).mid(at, piece));
    return reader.reading();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::chat;
    if (size == 0)
        return 0;
    const QString text = QString::fromUtf8(afterFirstByte(data, size));
    const qsizetype piece = 1 + data[0] % 8;
    fuzzCheck(readInPieces(text, piece) == readInPieces(text, qMax<qsizetype>(text.size(), 1)));
    (void)ivraChatRead(text);
    for (const QString &line : text.split(u'\n'))
        (void)ivraChatDelta(line);
    return 0;
}
