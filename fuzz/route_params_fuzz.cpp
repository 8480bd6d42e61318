// Route parameters come from links anyone can write (ivraai:// links, widget and notification
// links): every type must read any text without a crash, and what it reads must write back to
// a text that reads the same. The first byte picks the type (low four bits) and a list (0x10).
#include "fuzz_check.h"

#include <base/route_params.h>

#include <core/log.h>

#include <cstddef>
#include <cstdint>

namespace {

using namespace ivra;
using namespace ivra::base;

constexpr int kTypes = int(ParamType::Enum) + 1;

// Any object a route's builder accepts.
class MapStruct final : public BaseStruct {
public:
    explicit MapStruct(ValueMap map)
        : m_map(std::move(map))
    {
    }
    [[nodiscard]] ValueMap toSerializableMap() const override { return m_map; }

private:
    ValueMap m_map;
};

RouteValue read(const QString &text, ParamType type, bool isList)
{
    static const QStringList collections { QStringLiteral("users"), QStringLiteral("recording") };
    static const StructBuilder builder = [](const ValueMap &map) { return std::make_shared<MapStruct>(map); };
    return deserializeParam(text, type, isList, collections, builder);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const LogCapture quiet; // refused texts are logged
    const auto type = ParamType(data[0] % 16 % kTypes);
    const bool isList = data[0] & 0x10;
    const QString text = QString::fromUtf8(afterFirstByte(data, size));

    const RouteValue first = read(text, type, isList);
    if (first.isAbsent())
        return 0;
    // The first write settles the form (" 12" reads as 12, written "12"); from there on a
    // round trip changes nothing.
    const std::optional<QString> written = serializeParam(first, type, isList);
    fuzzCheck(written.has_value());
    // A list whose members all fail reads as an empty list, but "[]" reads as absent.
    if (isList && written == u"[]")
        return 0;
    const std::optional<QString> again = serializeParam(read(*written, type, isList), type, isList);
    fuzzCheck(again == written);
    return 0;
}
