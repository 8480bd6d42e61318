#include "same_state.h"

#include <bit>

namespace ivra::firebase {

namespace {

bool sameBits(double a, double b)
{
    return std::bit_cast<quint64>(a) == std::bit_cast<quint64>(b);
}

} // namespace

bool identical(const ValueMap &a, const ValueMap &b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ValueMap::Entry &x, const ValueMap::Entry &y) {
        return x.first == y.first && identical(x.second, y.second);
    });
}

bool identical(const Value &a, const Value &b)
{
    if (a.type() != b.type())
        return false;
    switch (a.type()) {
    case Value::Type::Double:
        return sameBits(a.toDouble(), b.toDouble());
    case Value::Type::GeoPoint:
        return sameBits(a.toGeoPoint().latitude, b.toGeoPoint().latitude)
            && sameBits(a.toGeoPoint().longitude, b.toGeoPoint().longitude);
    case Value::Type::List:
        return std::equal(a.toList().begin(), a.toList().end(), b.toList().begin(), b.toList().end(),
            [](const Value &x, const Value &y) { return identical(x, y); });
    case Value::Type::Map:
        return identical(a.toMap(), b.toMap());
    default:
        return a == b;
    }
}

bool sameState(const DocumentSnapshot &a, const DocumentSnapshot &b)
{
    return a.exists == b.exists && a.metadata == b.metadata && identical(a.data, b.data);
}

bool sameState(const QuerySnapshot &a, const QuerySnapshot &b)
{
    return a.metadata == b.metadata
        && std::equal(a.docs.begin(), a.docs.end(), b.docs.begin(), b.docs.end(),
            [](const DocumentSnapshot &x, const DocumentSnapshot &y) {
                return x.reference.path() == y.reference.path() && x.metadata == y.metadata
                    && identical(x.data, y.data);
            });
}

} // namespace ivra::firebase
