// The onboarding's country and university lists are read from asset files that a damaged install
// or an update could replace: any text reads into lists or into nothing, and searching and ranking
// them never crashes. The first byte chooses the list; the rest is its JSON, then a search text
// after a zero byte.
#include "fuzz_check.h"

#include <onboarding/flow/pick_lists.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::onboarding;
    const ivra::LogCapture quiet;
    const QByteArray bytes = afterFirstByte(data, size);
    const qsizetype cut = bytes.indexOf('\0');
    const QByteArray json = cut < 0 ? bytes : bytes.left(cut);
    const QString search = cut < 0 ? QString() : QString::fromUtf8(bytes.mid(cut + 1));
    if (size > 0 && data[0] % 2) {
        if (const auto universities = parseUniversities(json))
            for (const auto &list : *universities)
                fuzzCheck(filterUniversities(list, search).size() <= list.size());
        return 0;
    }
    if (const auto countries = parseCountries(json)) {
        const QList<Country> ranked = rankCountries(*countries, search, countryNameKey(QStringLiteral("ar")), "SA");
        fuzzCheck(ranked.size() <= countries->size());
        for (const Country &country : ranked)
            (void)_flag(country.code);
    }
    return 0;
}
