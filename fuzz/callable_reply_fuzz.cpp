// A callable function's reply is the server's: any status and body become the result or an
// error with a code, never a crash. The first two bytes are the HTTP status.
#include "fuzz_check.h"

#include <firebase/callable_protocol.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    if (size < 2)
        return 0;
    // Mostly 200, the status that carries a result; else anything from 0 to 599.
    const int status = data[0] < 128 ? 200 : (data[0] << 8 | data[1]) % 600;
    const QByteArray body(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    const Result<Value> result = firebase::callableResult(status, body);
    if (!result)
        fuzzCheck(!result.error().code.isEmpty());
    else
        fuzzCheck(status == 200);
    return 0;
}
