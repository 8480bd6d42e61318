// A later start hands its link or notification over a local socket; the running app checks the
// message like any input: only an app link and a JSON object get through.
#include "fuzz_check.h"

#include <host_args.h>
#include <single_instance.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    const LogCapture quiet;
    const QByteArray message(reinterpret_cast<const char *>(data), qsizetype(size));
    const host::HandOff handOff = host::readHandOff(message);
    if (!handOff.link.isEmpty())
        fuzzCheck(host::locationFromLink(handOff.link).ok());
    if (!handOff.notification.isEmpty())
        fuzzCheck(host::checkNotification(handOff.notification).ok());
    return 0;
}
