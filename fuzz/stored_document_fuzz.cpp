// Stored documents are CBOR read back from the database file, which a damaged disk or another
// program may have changed: any bytes are either "data-loss" or a map that writes back to the
// same bytes' meaning. One reader is kept across inputs, as a query's reader is across rows.
#include "fuzz_check.h"

#include <firebase/firestore/value_codec.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    using namespace ivra::firebase;
    static DocumentReader reader;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const Result<ValueMap> read = reader.read(bytes);
    const Result<ValueMap> alone = decodeDocument(bytes);
    fuzzCheck(read.ok() == alone.ok());
    if (!read) {
        fuzzCheck(read.error().code == QStringLiteral("data-loss"));
        return 0;
    }
    // Compared as written: a double keeps its bits, so NaN compares too.
    fuzzCheck(encodeDocument(*read) == encodeDocument(*alone));
    const Result<ValueMap> again = decodeDocument(encodeDocument(*read));
    fuzzCheck(again.ok() && encodeDocument(*again) == encodeDocument(*read));
    return 0;
}
