// The browser's request to the loopback redirect listener, or whatever else reaches its port:
// only a GET of the redirect's path is taken, and its query is read whatever it holds.
#include "fuzz_check.h"

#include <firebase/cloud/loopback_redirect.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

using namespace ivra::firebase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const ivra::LogCapture quiet;
    const QByteArray head(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<QUrlQuery> query = redirectQuery(head)) {
        fuzzCheck(head.startsWith("GET "));
        (void)query->queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
        (void)query->queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    }
    return 0;
}
