// The storage service's answers: an object's metadata and a refusal. Whatever it sends, reading
// it neither crashes nor overflows, and the message that reaches the screens stays short. The
// first byte is the HTTP status's last two digits over 400.
#include "fuzz_check.h"

#include <firebase/cloud/storage_replies.h>
#include <firebase/service_bounds.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

using namespace ivra;
using namespace ivra::firebase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    const QByteArray body = afterFirstByte(data, size);
    const Error refused = storageError(400 + (size == 0 ? 0 : data[0] % 100), body, QStringLiteral("a/b"));
    fuzzCheck(refused.message.size() <= kMaxServiceMessageUnits + 64);
    if (const std::optional<Value> json = Value::parseJson(body); json && json->isMap())
        fuzzCheck(metadataFrom(*json).size >= 0);
    return 0;
}
