/*
 * Turns a value into bytes that sort as the value does: a tag byte for its kind, then a payload
 * that sorts correctly by itself. Lists and maps recurse through the same function into the one
 * buffer, so a nested value gets the same bytes as it would alone. Parts of variable length carry
 * their own terminator, which lets parts follow one another without lengths. Two helpers work on
 * finished keys, for descending order and for the upper bound of a prefix range.
 */
#include "value_key.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace ivra::firebase {

namespace {

// The numbers are the sort order between kinds. kEnd and kMore must stay below the kind tags, so
// that a list which ends sorts before one that goes on.
enum class KeyTag : quint8 {
    kEnd = 0x00,
    kMore = 0x01,
    kNull = 0x10,
    kBool = 0x20,
    kNumber = 0x30,
    kTimestamp = 0x40,
    kString = 0x50,
    kBytes = 0x60,
    kReference = 0x70,
    kGeoPoint = 0x80,
    kArray = 0x90,
    kMap = 0xA0,
};

void appendBigEndian(QByteArray &out, quint64 bits)
{
    for (int shift = 56; shift >= 0; shift -= 8)
        out.append(char((bits >> shift) & 0xFF));
}

void appendInt(QByteArray &out, qint64 v)
{
    // Flipping the sign bit puts negatives first in unsigned order: -1 becomes 7F FF…, 0 becomes
    // 80 00….
    appendBigEndian(out, quint64(v) ^ (quint64(1) << 63));
}

void appendDouble(QByteArray &out, double d)
{
    if (d == 0)
        d = 0; // -0.0 and 0.0 are one value
    auto bits = std::bit_cast<quint64>(d);
    // A larger negative has larger bits, so negatives are inverted whole: -1.0 starts with 40 0F
    // and -2.0 with 3F FF. Positives only gain the top bit.
    bits = (bits & (quint64(1) << 63)) ? ~bits : bits | (quint64(1) << 63);
    appendBigEndian(out, bits);
}

// A 0x00 byte becomes 00 FF and the text ends with 00 01, so a shorter text sorts first.
void appendEscaped(QByteArray &out, const QByteArray &bytes)
{
    for (const char c : bytes) {
        out.append(c);
        if (c == 0)
            out.append(char(0xFF));
    }
    out.append(char(0));
    out.append(char(1));
}

// A number as the nearest double plus the integer's distance from it, so integers beyond 2^53
// keep their order among themselves and against doubles.
void appendNumber(QByteArray &out, const Value &value)
{
    const double d = value.toDouble();
    if (std::isnan(d)) {
        out.append(char(0));
        return;
    }
    out.append(char(1));
    appendDouble(out, d);
    // For 2^53 + 1 the double is 2^53 and the remainder 1. The largest qint64 rounds up to 2^63,
    // which only the wider type can hold, and leaves -1.
    const qint64 remainder = value.isInt() ? qint64(__int128(value.toInt()) - __int128(d)) : 0;
    appendInt(out, remainder);
}

} // namespace

void appendValueKey(QByteArray &out, const Value &value)
{
    switch (value.type()) {
    case Value::Type::Null:
    case Value::Type::FieldValue:
        out.append(char(KeyTag::kNull));
        return;
    case Value::Type::Bool:
        out.append(char(KeyTag::kBool));
        out.append(char(value.toBool() ? 1 : 0));
        return;
    case Value::Type::Int:
    case Value::Type::Double:
        out.append(char(KeyTag::kNumber));
        appendNumber(out, value);
        return;
    case Value::Type::Timestamp:
        out.append(char(KeyTag::kTimestamp));
        appendInt(out, value.toTimestamp().micros);
        return;
    case Value::Type::String:
        out.append(char(KeyTag::kString));
        appendEscaped(out, value.toString().toUtf8());
        return;
    case Value::Type::Bytes:
        out.append(char(KeyTag::kBytes));
        appendEscaped(out, value.toBytes());
        return;
    case Value::Type::Reference:
        out.append(char(KeyTag::kReference));
        // The marker before each segment outranks kEnd, so a path sorts before the longer paths
        // below it.
        for (const QString &segment : value.toReference().segments()) {
            out.append(char(KeyTag::kMore));
            appendEscaped(out, segment.toUtf8());
        }
        out.append(char(KeyTag::kEnd));
        return;
    case Value::Type::GeoPoint:
        out.append(char(KeyTag::kGeoPoint));
        appendDouble(out, value.toGeoPoint().latitude);
        appendDouble(out, value.toGeoPoint().longitude);
        return;
    case Value::Type::List:
        out.append(char(KeyTag::kArray));
        // Elements need no marker, as each starts with a kind tag above kEnd.
        for (const Value &element : value.toList())
            appendValueKey(out, element);
        out.append(char(KeyTag::kEnd));
        return;
    case Value::Type::Map: {
        std::vector<std::pair<QByteArray, const Value *>> entries;
        for (const auto &[key, element] : value.toMap())
            entries.emplace_back(key.toUtf8(), &element);
        // Sorting by key makes maps with the same entries in another order get the same bytes.
        std::sort(entries.begin(), entries.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        out.append(char(KeyTag::kMap));
        for (const auto &[key, element] : entries) {
            out.append(char(KeyTag::kMore));
            appendEscaped(out, key);
            appendValueKey(out, *element);
        }
        out.append(char(KeyTag::kEnd));
        return;
    }
    }
}

QByteArray valueKey(const Value &value)
{
    QByteArray key;
    appendValueKey(key, value);
    return key;
}

void invertKey(QByteArray &key, qsizetype from)
{
    for (qsizetype i = from; i < key.size(); ++i)
        key[i] = char(~key[i]);
}

std::optional<QByteArray> keySuccessor(QByteArray prefix)
{
    // A trailing FF cannot be raised, so it is dropped and the byte before it is raised: 61 FF
    // gives 62. If nothing is left, no upper bound exists.
    while (!prefix.isEmpty() && quint8(prefix.back()) == 0xFF)
        prefix.chop(1);
    if (prefix.isEmpty())
        return std::nullopt;
    prefix.back() = char(quint8(prefix.back()) + 1);
    return prefix;
}

} // namespace ivra::firebase
