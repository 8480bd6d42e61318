// The widget program reads the app's shared group file, which another process writes: any bytes
// read as a group (or as an empty one) without a crash, its texts and reload counters whatever
// they hold, and a text written over it reads back as written, the others kept.
#include "fuzz_check.h"
#include "fuzz_file.h"

#include <core/app_group_storage.h>
#include <core/log.h>

#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    const LogCapture quiet;
    static const QTemporaryDir dir;
    AppGroupStorage::setSharedDir(dir.filePath(QStringLiteral("shared")));
    static const bool prepared = AppGroupStorage::prepareSharedDir().ok();
    fuzzCheck(prepared);
    AppGroupStorage storage(QStringLiteral("group.ivraai.widgets"));
    for (const QString &path : { storage.filePath(), storage.reloadFilePath() })
        if (!writeFuzzInput(path, data, size))
            return 0;
    const std::optional<QString> payload = storage.string(QStringLiteral("ivra"));
    fuzzCheck(!payload || payload->size() <= AppGroupStorage::kMaxFileBytes);
    (void)storage.reloadCount(QStringLiteral("IvraStreakWidget"));
    fuzzCheck(storage.setString(QStringLiteral("other"), QStringLiteral("text")).ok());
    fuzzCheck(storage.string(QStringLiteral("other")) == QStringLiteral("text"));
    fuzzCheck(storage.string(QStringLiteral("ivra")).has_value() == payload.has_value());
    fuzzCheck(storage.requestReload(QStringLiteral("IvraStreakWidget")).ok());
    return 0;
}
