#include "value_codec.h"

#include <algorithm>
#include <bit>
#include <limits>

namespace ivra::firebase {

namespace {

// CBOR's major types: the top three bits of an item's first byte.
enum class Major : quint8 { Unsigned, Negative, Bytes, Text, Array, Map, Tag, Simple };

// The store's own kinds, tagged from the range CBOR leaves to first come, first served.
enum class Tag : quint64 { Timestamp = 32769, GeoPoint = 32770, Reference = 32771 };

// The low five bits of a first byte: the argument itself below 24, else how it follows.
constexpr quint8 kFalse = 20, kTrue = 21, kNull = 22, kOneByte = 24, kEightBytes = 27;

constexpr quint64 kMaxInt = quint64(std::numeric_limits<qint64>::max());

class Writer {
public:
    QByteArray bytes;

    void map(const ValueMap &map)
    {
        head(Major::Map, quint64(map.size()));
        for (const auto &[key, element] : map) {
            text(key);
            value(element);
        }
    }

private:
    void head(Major major, quint64 argument)
    {
        if (argument < kOneByte) {
            first(major, quint8(argument));
            return;
        }
        // 1, 2, 4 or 8 bytes: the fewest that hold the argument.
        const int width = argument <= 0xff ? 0 : argument <= 0xffff ? 1 : argument <= 0xffff'ffff ? 2 : 3;
        first(major, quint8(kOneByte + width));
        bigEndian(argument, 1 << width);
    }

    void first(Major major, quint8 info) { bytes.append(char(quint8(major) << 5 | info)); }

    void bigEndian(quint64 bits, int count)
    {
        for (int shift = 8 * (count - 1); shift >= 0; shift -= 8)
            bytes.append(char(bits >> shift));
    }

    void integer(qint64 v) { v < 0 ? head(Major::Negative, quint64(-(v + 1))) : head(Major::Unsigned, quint64(v)); }

    // Always eight bytes, so every double reads back with its bits (-0.0, NaN payloads).
    void number(double d)
    {
        first(Major::Simple, kEightBytes);
        bigEndian(std::bit_cast<quint64>(d), 8);
    }

    void text(const QString &text)
    {
        const QByteArray utf8 = text.toUtf8();
        head(Major::Text, quint64(utf8.size()));
        bytes.append(utf8);
    }

    void value(const Value &value)
    {
        switch (value.type()) {
        case Value::Type::Null:
        case Value::Type::FieldValue: // resolved by the write before encoding
            first(Major::Simple, kNull);
            return;
        case Value::Type::Bool:
            first(Major::Simple, value.toBool() ? kTrue : kFalse);
            return;
        case Value::Type::Int:
            integer(value.toInt());
            return;
        case Value::Type::Double:
            number(value.toDouble());
            return;
        case Value::Type::String:
            text(value.toString());
            return;
        case Value::Type::Bytes: {
            const QByteArray data = value.toBytes();
            head(Major::Bytes, quint64(data.size()));
            bytes.append(data);
            return;
        }
        case Value::Type::List:
            head(Major::Array, value.toList().size());
            for (const Value &element : value.toList())
                this->value(element);
            return;
        case Value::Type::Map:
            map(value.toMap());
            return;
        case Value::Type::Timestamp:
            head(Major::Tag, quint64(Tag::Timestamp));
            integer(value.toTimestamp().micros);
            return;
        case Value::Type::GeoPoint:
            head(Major::Tag, quint64(Tag::GeoPoint));
            head(Major::Array, 2);
            number(value.toGeoPoint().latitude);
            number(value.toGeoPoint().longitude);
            return;
        case Value::Type::Reference:
            head(Major::Tag, quint64(Tag::Reference));
            text(value.toReference().path);
            return;
        }
    }
};

// Reads what Writer writes and refuses anything else: indefinite lengths, other simple values
// and tags, keys that are not text, lengths past the end.
class Reader {
public:
    using Keys = std::vector<DocumentReader::Key>;

    // keys: the top-level keys of the previous document, updated to this one's.
    Reader(const QByteArray &bytes, Keys &keys)
        : m_at(reinterpret_cast<const quint8 *>(bytes.constData()))
        , m_end(m_at + bytes.size())
        , m_keys(keys)
    {
    }

    std::optional<ValueMap> document()
    {
        Head head;
        if (!read(head) || head.major != Major::Map)
            return std::nullopt;
        ValueMap data = map(head.argument, &m_keys);
        if (m_failed || m_at != m_end)
            return std::nullopt;
        return data;
    }

private:
    struct Head {
        Major major = Major::Unsigned;
        quint8 info = 0;
        quint64 argument = 0;
    };

    bool read(Head &head)
    {
        if (m_at == m_end)
            return false;
        const quint8 first = *m_at++;
        head.major = Major(first >> 5);
        head.info = first & 0x1f;
        head.argument = head.info;
        if (head.info < kOneByte)
            return true;
        if (head.info > kEightBytes)
            return false;
        const int width = 1 << (head.info - kOneByte);
        if (m_end - m_at < width)
            return false;
        head.argument = 0;
        for (int i = 0; i < width; ++i)
            head.argument = head.argument << 8 | *m_at++;
        return true;
    }

    Value fail()
    {
        m_failed = true;
        m_at = m_end; // stops every enclosing loop at its next read
        return {};
    }

    // Every item takes at least one byte, so no count can exceed what is left.
    bool fits(quint64 count) const { return count <= quint64(m_end - m_at); }

    // Room made ahead for a list or map: a count read from the bytes may still claim far more
    // items than end up read (nested lists each claiming the rest), so only this much is trusted.
    static size_t roomFor(quint64 count) { return size_t(std::min<quint64>(count, 1024)); }

    std::optional<qint64> integer(const Head &head) const
    {
        if (head.argument > kMaxInt)
            return std::nullopt;
        if (head.major == Major::Unsigned)
            return qint64(head.argument);
        if (head.major == Major::Negative)
            return -1 - qint64(head.argument);
        return std::nullopt;
    }

    const char *take(quint64 length)
    {
        const char *start = reinterpret_cast<const char *>(m_at);
        m_at += length;
        return start;
    }

    std::optional<QByteArrayView> utf8()
    {
        Head head;
        if (!read(head) || head.major != Major::Text || !fits(head.argument))
            return std::nullopt;
        return QByteArrayView(take(head.argument), qsizetype(head.argument));
    }

    std::optional<QString> text()
    {
        const std::optional<QByteArrayView> bytes = utf8();
        return bytes ? std::optional(QString::fromUtf8(*bytes)) : std::nullopt;
    }

    // The key at `position` of a map, from `known` when that holds the same bytes there.
    std::optional<QString> key(size_t position, Keys *known)
    {
        if (!known)
            return text();
        const std::optional<QByteArrayView> bytes = utf8();
        if (!bytes)
            return std::nullopt;
        if (position < known->size() && QByteArrayView((*known)[position].utf8) == *bytes)
            return (*known)[position].text;
        DocumentReader::Key key { bytes->toByteArray(), QString::fromUtf8(*bytes) };
        if (position < known->size())
            (*known)[position] = key;
        else
            known->push_back(key);
        return key.text;
    }

    ValueMap map(quint64 count, Keys *known = nullptr)
    {
        ValueMap map;
        if (!fits(count)) {
            fail();
            return map;
        }
        map.reserve(qsizetype(roomFor(count)));
        for (quint64 i = 0; i < count && !m_failed; ++i) {
            std::optional<QString> key = this->key(size_t(i), known);
            if (!key) {
                fail();
                break;
            }
            map.insert(*key, value());
        }
        return map;
    }

    Value value()
    {
        // Reading and freeing a value recurse once per level, so nesting is bounded as in JSON.
        if (m_depth >= Value::kMaxJsonDepth)
            return fail();
        ++m_depth;
        Value read = item();
        --m_depth;
        return read;
    }

    Value item()
    {
        Head head;
        if (!read(head))
            return fail();
        switch (head.major) {
        case Major::Unsigned:
        case Major::Negative:
            if (const std::optional<qint64> v = integer(head))
                return *v;
            return fail();
        case Major::Bytes:
            if (!fits(head.argument))
                return fail();
            return QByteArray(take(head.argument), qsizetype(head.argument));
        case Major::Text:
            if (!fits(head.argument))
                return fail();
            return QString::fromUtf8(take(head.argument), qsizetype(head.argument));
        case Major::Array: {
            if (!fits(head.argument))
                return fail();
            ValueList list;
            list.reserve(roomFor(head.argument));
            for (quint64 i = 0; i < head.argument && !m_failed; ++i)
                list.push_back(value());
            return list;
        }
        case Major::Map:
            return map(head.argument);
        case Major::Tag:
            return tagged(Tag(head.argument));
        case Major::Simple:
            if (head.info == kFalse || head.info == kTrue)
                return head.info == kTrue;
            if (head.info == kNull)
                return nullptr;
            if (head.info == kEightBytes)
                return std::bit_cast<double>(head.argument);
            return fail();
        }
        return fail();
    }

    Value tagged(Tag tag)
    {
        Head head;
        switch (tag) {
        case Tag::Timestamp:
            if (!read(head))
                return fail();
            if (const std::optional<qint64> micros = integer(head))
                return Timestamp { *micros };
            return fail();
        case Tag::GeoPoint: {
            if (!read(head) || head.major != Major::Array || head.argument != 2)
                return fail();
            const Value latitude = value();
            const Value longitude = value();
            if (!latitude.isDouble() || !longitude.isDouble())
                return fail();
            return GeoPoint { latitude.toDouble(), longitude.toDouble() };
        }
        case Tag::Reference:
            if (std::optional<QString> path = text())
                return DocumentReference { *std::move(path) };
            return fail();
        }
        return fail();
    }

    const quint8 *m_at;
    const quint8 *m_end;
    Keys &m_keys;
    int m_depth = 0;
    bool m_failed = false;
};

} // namespace

QByteArray encodeDocument(const ValueMap &data)
{
    Writer writer;
    writer.map(data);
    return writer.bytes;
}

Result<ValueMap> DocumentReader::read(const QByteArray &cbor)
{
    std::optional<ValueMap> data = Reader(cbor, m_keys).document();
    if (!data)
        return Error { QStringLiteral("data-loss"), QStringLiteral("A stored document could not be read"), {} };
    return *std::move(data);
}

Result<ValueMap> decodeDocument(const QByteArray &cbor)
{
    return DocumentReader().read(cbor);
}

} // namespace ivra::firebase
