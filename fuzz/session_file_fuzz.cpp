// The kept sign-in is read back from a file at every start: whatever the file holds, the accounts
// start without a crash or an overflow, signed in with sane times or signed out.
#include "fuzz_check.h"
#include "fuzz_file.h"

#include <firebase/cloud/cloud_auth.h>
#include <firebase/service_bounds.h>

#include <core/log.h>

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace ivra;
using namespace ivra::firebase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    static const QTemporaryDir dir;
    if (!writeFuzzInput(dir.filePath(QStringLiteral("cloud_session")), data, size))
        return 0;
    const CloudAuth auth(dir.path(), IdentityToolkit(QStringLiteral("key"), std::nullopt));
    if (const auto user = auth.currentUser()) {
        fuzzCheck(!user->uid.isEmpty());
        fuzzCheck(user->creationTime.micros >= kMinServiceMicros && user->creationTime.micros <= kMaxServiceMicros);
    }
    return 0;
}
