#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace ivra {

class Value;
using ValueList = std::vector<Value>;

// A point in time as the document store keeps it: microseconds since the Unix epoch, UTC.
struct Timestamp {
    qint64 micros = 0;

    [[nodiscard]] static Timestamp now();
    [[nodiscard]] static Timestamp fromDateTime(const QDateTime &dateTime);
    [[nodiscard]] static Timestamp fromMillis(qint64 millis) { return { millis * 1000 }; }
    [[nodiscard]] QDateTime toDateTime() const; // UTC, millisecond precision
    [[nodiscard]] qint64 millis() const; // floored
    [[nodiscard]] QString toIsoString() const; // 2026-12-14T05:35:16.123456Z
    [[nodiscard]] static std::optional<Timestamp> fromIsoString(const QString &text);
    auto operator<=>(const Timestamp &) const = default;
};

struct GeoPoint {
    double latitude = 0;
    double longitude = 0;
    friend bool operator==(const GeoPoint &, const GeoPoint &) = default;
};

// A document's address: collection and document ids joined by "/", "users/U1/recording/R1".
struct DocumentReference {
    QString path;

    [[nodiscard]] QString id() const;
    [[nodiscard]] QString collectionPath() const;
    [[nodiscard]] QStringList segments() const { return path.split(u'/'); }
    friend bool operator==(const DocumentReference &, const DocumentReference &) = default;
};

// Write-time instructions to the store in place of a value.
struct FieldValue {
    enum class Kind { Delete, ServerTimestamp, Increment, ArrayUnion, ArrayRemove };
    Kind kind = Kind::Delete;
    ValueList operands; // Increment: one number; ArrayUnion/ArrayRemove: the elements

    [[nodiscard]] static FieldValue deleteField();
    [[nodiscard]] static FieldValue serverTimestamp();
    [[nodiscard]] static FieldValue increment(Value by);
    [[nodiscard]] static FieldValue arrayUnion(ValueList elements);
    [[nodiscard]] static FieldValue arrayRemove(ValueList elements);
    friend bool operator==(const FieldValue &, const FieldValue &);
};

// Insertion-ordered map of text keys. Small maps are searched in order; from kIndexedFrom entries
// on, a key index keeps lookups and inserts constant, so filling a map of n keys costs O(n).
class ValueMap {
public:
    using Entry = std::pair<QString, Value>;
    using const_iterator = std::vector<Entry>::const_iterator;
    using iterator = std::vector<Entry>::iterator;

    ValueMap() = default;
    ValueMap(std::initializer_list<Entry> entries);
    // Out of line, as Value's: nearly every file copies or drops maps, and inline each would
    // compile the entries' and the index's code again.
    ValueMap(const ValueMap &other);
    ValueMap(ValueMap &&other) noexcept;
    ValueMap &operator=(const ValueMap &other);
    ValueMap &operator=(ValueMap &&other) noexcept;
    ~ValueMap();

    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] qsizetype size() const;
    [[nodiscard]] bool contains(const QString &key) const { return find(key) != nullptr; }
    [[nodiscard]] const Value *find(const QString &key) const;
    [[nodiscard]] Value *find(const QString &key);
    [[nodiscard]] Value value(const QString &key) const; // null when absent
    Value &operator[](const QString &key); // appends a null entry when absent
    void insert(const QString &key, Value value); // replaces in place or appends
    bool remove(const QString &key);
    void reserve(qsizetype count); // out of line: the entries need Value complete
    [[nodiscard]] QStringList keys() const;

    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    // Writable entries may have their keys changed: the index is dropped until the next insert.
    iterator begin()
    {
        m_index.clear();
        return m_entries.begin();
    }
    iterator end()
    {
        m_index.clear();
        return m_entries.end();
    }

    // Order does not take part in equality, as with the original maps.
    friend bool operator==(const ValueMap &a, const ValueMap &b);

    static constexpr qsizetype kIndexedFrom = 16;

private:
    void reindex();

    std::vector<Entry> m_entries;
    // Key to position in m_entries; only mutators build it, so a shared const map is never written.
    QHash<QString, qsizetype> m_index;
};

// The one dynamic value of the app: JSON's kinds plus the document store's own.
class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Bytes, List, Map, Timestamp, GeoPoint, Reference, FieldValue };

    Value() = default;
    // Copying, moving and dropping visit every kind of the variant; compiled once here rather than
    // in every file that passes a value around.
    Value(const Value &other);
    Value(Value &&other) noexcept;
    Value &operator=(const Value &other);
    Value &operator=(Value &&other) noexcept;
    ~Value();
    Value(std::nullptr_t) { }
    Value(bool v)
        : m_data(v)
    {
    }
    Value(int v)
        : m_data(qint64(v))
    {
    }
    Value(long v)
        : m_data(qint64(v))
    {
    }
    Value(long long v)
        : m_data(qint64(v))
    {
    }
    Value(unsigned v)
        : m_data(qint64(v))
    {
    }
    Value(double v)
        : m_data(v)
    {
    }
    Value(const QString &v)
        : m_data(v)
    {
    }
    Value(QString &&v)
        : m_data(std::move(v))
    {
    }
    Value(const char16_t *v)
        : m_data(QString::fromUtf16(v))
    {
    }
    Value(const char *v)
        : m_data(QString::fromUtf8(v))
    {
    }
    Value(QLatin1StringView v)
        : m_data(QString(v))
    {
    }
    Value(const QStringList &v);
    Value(const QByteArray &v)
        : m_data(v)
    {
    }
    Value(ValueList v)
        : m_data(std::move(v))
    {
    }
    Value(ValueMap v)
        : m_data(std::move(v))
    {
    }
    Value(Timestamp v)
        : m_data(v)
    {
    }
    Value(GeoPoint v)
        : m_data(v)
    {
    }
    Value(DocumentReference v)
        : m_data(std::move(v))
    {
    }
    Value(FieldValue v)
        : m_data(std::move(v))
    {
    }

    [[nodiscard]] Type type() const { return Type(m_data.index()); }
    [[nodiscard]] bool isNull() const { return type() == Type::Null; }
    [[nodiscard]] bool isBool() const { return type() == Type::Bool; }
    [[nodiscard]] bool isInt() const { return type() == Type::Int; }
    [[nodiscard]] bool isDouble() const { return type() == Type::Double; }
    [[nodiscard]] bool isNumber() const { return isInt() || isDouble(); }
    [[nodiscard]] bool isString() const { return type() == Type::String; }
    [[nodiscard]] bool isBytes() const { return type() == Type::Bytes; }
    [[nodiscard]] bool isList() const { return type() == Type::List; }
    [[nodiscard]] bool isMap() const { return type() == Type::Map; }
    [[nodiscard]] bool isTimestamp() const { return type() == Type::Timestamp; }
    [[nodiscard]] bool isGeoPoint() const { return type() == Type::GeoPoint; }
    [[nodiscard]] bool isReference() const { return type() == Type::Reference; }
    [[nodiscard]] bool isFieldValue() const { return type() == Type::FieldValue; }

    // Readers return the fallback when the value is of another kind; toDouble also reads integers.
    [[nodiscard]] bool toBool(bool fallback = false) const;
    [[nodiscard]] qint64 toInt(qint64 fallback = 0) const;
    [[nodiscard]] double toDouble(double fallback = 0) const;
    [[nodiscard]] QString toString(const QString &fallback = {}) const;
    [[nodiscard]] QByteArray toBytes() const;
    [[nodiscard]] Timestamp toTimestamp() const;
    [[nodiscard]] GeoPoint toGeoPoint() const;
    [[nodiscard]] DocumentReference toReference() const;
    [[nodiscard]] const FieldValue &toFieldValue() const;
    [[nodiscard]] const ValueList &toList() const; // empty list when not a list
    [[nodiscard]] const ValueMap &toMap() const; // empty map when not a map
    [[nodiscard]] ValueList *asList() { return std::get_if<ValueList>(&m_data); }
    [[nodiscard]] ValueMap *asMap() { return std::get_if<ValueMap>(&m_data); }

    // Map member, null when this is not a map or has no such key.
    [[nodiscard]] Value operator[](const QString &key) const;
    [[nodiscard]] Value operator[](const char *key) const { return (*this)[QString::fromUtf8(key)]; }

    // JSON: integers stay integers, member order is kept. The store's own kinds are written as
    // a timestamp's ISO text, a reference's path, a point's {"latitude","longitude"}, bytes as
    // Base64 text; sentinels and non-finite numbers as null.
    [[nodiscard]] nlohmann::ordered_json toJson() const;
    [[nodiscard]] static Value fromJson(const nlohmann::ordered_json &json);
    [[nodiscard]] QString toJsonText(int indent = -1) const;
    // Absent when the text is not valid JSON or nests deeper than kMaxJsonDepth: building and
    // freeing a value recurse once per level.
    static constexpr int kMaxJsonDepth = 512;
    [[nodiscard]] static std::optional<Value> parseJson(const QString &text);
    [[nodiscard]] static std::optional<Value> parseJson(const QByteArray &utf8);

    // Deep equality; numbers compare by value (3 == 3.0) as in the original language.
    friend bool operator==(const Value &a, const Value &b);

private:
    std::variant<std::monostate, bool, qint64, double, QString, QByteArray, ValueList, ValueMap, Timestamp, GeoPoint,
        DocumentReference, FieldValue>
        m_data;
};

// Defined once Value is complete: the entries' pair type needs it.
inline bool ValueMap::isEmpty() const
{
    return m_entries.empty();
}

inline qsizetype ValueMap::size() const
{
    return qsizetype(m_entries.size());
}

[[nodiscard]] QString typeName(Value::Type type);

} // namespace ivra
