// A download's redirect target is the server's: wherever it points, the next hop is http or
// https, or a file only when the download began at one. The first byte picks where it came from.
#include "fuzz_check.h"

#include <firebase/http_download.h>

#include <QUrl>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    if (size == 0)
        return 0;
    static const QUrl origins[] = { QUrl(QStringLiteral("https://example.org/a/b.wav?x=1")),
        QUrl(QStringLiteral("http://127.0.0.1:8080/lectures/chunk_000001.wav")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/cache/a.wav")) };
    const QUrl &from = origins[data[0] % std::size(origins)];
    const QByteArray location = afterFirstByte(data, size);
    // Qt hands the Location header over both ways, depending on how it was written.
    for (const QUrl &target : { QUrl::fromEncoded(location), QUrl(QString::fromUtf8(location)) }) {
        const Result<QUrl> next = firebase::redirectTarget(from, target);
        if (!next)
            continue;
        const QString scheme = next->scheme().toLower();
        fuzzCheck(next->isValid());
        fuzzCheck(scheme == u"http" || scheme == u"https" || (scheme == u"file" && from.isLocalFile()));
    }
    return 0;
}
