// The embedded storage keeps its objects' metadata in an SQLite index in the project folder,
// which anything may have damaged or replaced: whatever the file holds, opening it and looking
// up, writing and removing entries fail cleanly or work, never crash.
#include "fuzz_check.h"
#include "fuzz_file.h"

#include <firebase/embedded/storage_index.h>

#include <core/log.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

using namespace ivra;
using namespace ivra::firebase;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LogCapture quiet;
    static const QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("storage_index.sqlite"));
    for (const char *suffix : { "", "-wal", "-shm", "-journal" })
        QFile::remove(path + QLatin1String(suffix));
    if (!writeFuzzInput(path, data, size))
        return 0;

    StorageIndex index(path);
    if (!index.open())
        return 0;
    for (const char *name : { "users/u1/a.png", "lectures/L1/audio/chunk_000001.wav", "" })
        if (const auto found = index.find(QString::fromLatin1(name)); found && *found)
            fuzzCheck((*found)->fullPath == QLatin1String(name));
    FullMetadata written;
    written.fullPath = QStringLiteral("users/u1/new.txt");
    written.name = QStringLiteral("new.txt");
    written.size = 5;
    written.contentType = QStringLiteral("text/plain");
    written.customMetadata.insert(QStringLiteral("k"), QStringLiteral("v"));
    // A damaged file may take the row and not find it again (a broken index page): only no crash.
    if (index.put(written))
        (void)index.find(written.fullPath);
    (void)index.removeUnder(QStringLiteral("users"));
    (void)index.remove(QStringLiteral("lectures/L1/audio/chunk_000001.wav"));
    return 0;
}
