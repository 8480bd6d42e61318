// The storage service's answers: an object's metadata, its download URL, a folder's listing and
// a refusal. Whatever it sends, reading it neither crashes nor overflows, the message that
// reaches the screens stays short, and a download URL is the object's own with the token as
// sent. The first byte is the HTTP status's last two digits over 400.
#include "fuzz_check.h"

#include <firebase/cloud/storage_replies.h>
#include <firebase/service_bounds.h>

#include <core/log.h>

#include <QUrlQuery>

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

    static const QUrl object(QStringLiteral("https://storage.example/v0/b/bucket/o/a%2Fb"));
    if (const std::optional<QUrl> url = downloadUrlFrom(object, body)) {
        fuzzCheck(url->isValid() && url->host() == object.host() && url->path() == object.path());
        const QUrlQuery query(*url);
        const QString token = query.queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded);
        fuzzCheck(!token.isEmpty() && !token.contains(u','));
        fuzzCheck(query.queryItemValue(QStringLiteral("alt")) == QStringLiteral("media"));
        fuzzCheck(QUrlQuery(QUrl(url->toString(QUrl::FullyEncoded)))
                      .queryItemValue(QStringLiteral("token"), QUrl::FullyDecoded)
            == token);
    }
    if (const std::optional<ListedPage> page = listedPageFrom(body))
        fuzzCheck(page->names.size() <= qsizetype(body.size()));
    return 0;
}
