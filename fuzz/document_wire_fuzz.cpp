// What the document service sends, and what the offline queue keeps of it: a Listen response, a
// document, a value, a queued write with its guard. Whatever bytes arrive, reading them neither
// crashes nor overflows, and a value read back from its wire form is the same value. The first
// byte chooses the message.
#include "fuzz_check.h"

#include <firebase/cloud/document_values.h>
#include <firebase/cloud/document_wire.h>
#include <firebase/firestore/same_state.h>
#include <firebase/service_bounds.h>

#include <core/log.h>

#include <google/firestore/v1/firestore.pb.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ivra;
using namespace ivra::firebase;
namespace v1 = google::firestore::v1;

const DatabaseName &names()
{
    static const DatabaseName database(QStringLiteral("demo-ivra"));
    return database;
}

void readDocument(const v1::Document &document)
{
    (void)names().pathOf(document.name());
    const ValueMap fields = fromProtoFields(document.fields(), names().documentsRoot());
    const qint64 updated = boundedMicros(document.update_time().seconds(), document.update_time().nanos());
    fuzzCheck(updated >= kMinServiceMicros && updated <= kMaxServiceMicros);
    // What the app reads back from its own writes is what it wrote.
    const Value again = fromProtoValue(toProtoValue(Value(fields), names().documentsRoot()), names().documentsRoot());
    fuzzCheck(identical(again, Value(fields)));
}

void readListen(const QByteArray &bytes)
{
    v1::ListenResponse response;
    if (!response.ParseFromArray(bytes.constData(), int(bytes.size())))
        return;
    if (response.has_document_change())
        readDocument(response.document_change().document());
    const auto &time = response.target_change().read_time();
    (void)boundedMicros(time.seconds(), time.nanos());
}

void readQueued(const QByteArray &bytes)
{
    // A queue row: the write, then its guard after a zero byte.
    const qsizetype cut = bytes.indexOf('\0');
    v1::Write write;
    if (write.ParseFromArray(bytes.constData(), int(cut < 0 ? bytes.size() : cut)))
        if (const std::optional<LocalWrite> local = fromProtoWrite(names(), write))
            (void)toProtoWrite(names(), local->path, local->write);
    v1::Precondition guard;
    if (cut >= 0)
        (void)guard.ParseFromArray(bytes.constData() + cut + 1, int(bytes.size() - cut - 1));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    const QByteArray bytes = afterFirstByte(data, size);
    switch (size == 0 ? 0 : data[0] % 4) {
    case 0:
        readListen(bytes);
        break;
    case 1: {
        v1::Document document;
        if (document.ParseFromArray(bytes.constData(), int(bytes.size())))
            readDocument(document);
        break;
    }
    case 2: {
        v1::BatchGetDocumentsResponse response;
        if (response.ParseFromArray(bytes.constData(), int(bytes.size())) && response.has_found())
            readDocument(response.found());
        break;
    }
    default:
        readQueued(bytes);
    }
    return 0;
}
