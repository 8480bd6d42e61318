// JSON from outside (server replies, route parameters, the preferences file) goes through
// Value::parseJson: any text is either refused or read into a value that writes back to JSON
// which reads the same. The preferences' member-by-member reader must agree with it on every
// text that is one whole object.
#include "fuzz_check.h"

#include <core/json_salvage.h>
#include <core/value.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra;
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const std::optional<Value> value = Value::parseJson(text);
    const SalvagedObject salvaged = salvageJsonObject(text);
    fuzzCheck(salvaged.whole == (value && value->isMap()));
    if (salvaged.whole)
        fuzzCheck(salvaged.lost.isEmpty() && Value(salvaged.members) == *value);
    if (!value)
        return 0;
    const QString written = value->toJsonText();
    const std::optional<Value> again = Value::parseJson(written);
    fuzzCheck(again.has_value() && again->toJsonText() == written);
    return 0;
}
