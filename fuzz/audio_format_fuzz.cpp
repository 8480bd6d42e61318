// A lecture's audio comes over the network: its first bytes, its URL, its name and its content
// type pick how it is cached and played, and a WAV header gives its length. Any bytes give a
// known extension or none, and a length above zero or none. Parts are cut at zero bytes.
#include "fuzz_check.h"

#include <lectures/engine/audio_format.h>

#include <QList>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::lectures;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    static const QStringList known = { "m4a", "wav", "mp3", "aac", "ogg", "flac", "caf", "amr", "webm" };
    if (const std::optional<QString> extension = detectExtension(bytes))
        fuzzCheck(known.contains(*extension));
    if (const std::optional<qint64> ms = durationFromWavHeader(bytes))
        fuzzCheck(*ms > 0);
    const QList<QByteArray> parts = bytes.split('\0');
    const QString url = QString::fromUtf8(parts.value(0));
    (void)stableKey(url);
    if (const std::optional<QString> name = nameFromUrl(url))
        (void)extensionFromName(*name);
    (void)extensionFromName(QString::fromUtf8(parts.value(1)));
    if (const std::optional<QString> type = extensionFromContentType(QString::fromUtf8(parts.value(2))))
        (void)isUnsupportedFormat(*type);
    return 0;
}
