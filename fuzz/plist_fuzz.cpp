// The project configuration is a property list beside the app, which the user may edit: any
// text is refused or gives options whose project id can name a folder.
#include "fuzz_check.h"

#include <firebase/firebase_options.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::firebase;
    const QByteArray xml(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<FirebaseOptions> options = FirebaseOptions::fromPlist(xml);
    if (options)
        fuzzCheck(FirebaseOptions::isValidProjectId(options->projectId) && !options->storageBucket.isEmpty());
    return 0;
}
