/*
 * Keeps one dynamic value in a variant and carries it to and from JSON, together with the ordered
 * map, timestamps and write instructions it can hold. Readers check the variant's active kind and
 * answer a fallback on a mismatch, so lookups can be chained without tests. Writing recurses
 * through toJson() and then dumps the tree. Reading text builds no JSON tree: parseJson() lets
 * parser callbacks assemble the value directly, while fromJson() converts a tree that already
 * exists. Large maps add a hash of positions beside their entries, and the two must change
 * together.
 */
#include "value.h"

#include "json_scalar.h"

#include <nlohmann/json.hpp>

#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <unordered_map>
#include <vector>

namespace ivra {

using Json = nlohmann::ordered_json;

// ---- Timestamp ------------------------------------------------------------------------------

Timestamp Timestamp::now()
{
    return fromDateTime(QDateTime::currentDateTimeUtc());
}

// QDateTime counts in milliseconds, so the last three digits of micros are zero here.
Timestamp Timestamp::fromDateTime(const QDateTime &dateTime)
{
    return { dateTime.toMSecsSinceEpoch() * 1000 };
}

// Adding 999 before the division rounds the magnitude up: -1500 micros gives -(2499 / 1000) = -2,
// where plain division would give -1.
qint64 Timestamp::millis() const
{
    // Floor, so a moment before the epoch does not round towards it.
    return micros >= 0 ? micros / 1000 : -((-micros + 999) / 1000);
}

QDateTime Timestamp::toDateTime() const
{
    return QDateTime::fromMSecsSinceEpoch(millis(), Qt::UTC);
}

QString Timestamp::toIsoString() const
{
    // Floored as in millis(), which keeps the fraction between 0 and 999999: -1 micros gives
    // second -1 and fraction 999999, written 1969-12-31T23:59:59.999999Z.
    const qint64 seconds = micros >= 0 ? micros / 1000000 : -((-micros + 999999) / 1000000);
    const qint64 fraction = micros - seconds * 1000000;
    // The fraction is appended by hand because QDateTime holds no microseconds; padding to six
    // digits keeps 42 from reading as .42.
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'.'
        + QStringLiteral("%1").arg(fraction, 6, 10, QLatin1Char('0')) + u'Z';
}

// Takes only text ending in Z, with or without a fraction; an offset such as +02:00 is refused.
std::optional<Timestamp> Timestamp::fromIsoString(const QString &text)
{
    if (!text.endsWith(u'Z'))
        return std::nullopt;
    const qsizetype dot = text.indexOf(u'.');
    const QString whole = text.left(dot < 0 ? text.size() - 1 : dot);
    QDateTime dt = QDateTime::fromString(whole, QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
    if (!dt.isValid())
        return std::nullopt;
    // The text was parsed without its Z, thus as local time. This relabels the same clock reading
    // as UTC rather than converting it.
    dt.setTimeSpec(Qt::UTC);
    qint64 fraction = 0;
    if (dot >= 0) {
        // Skips the dot and leaves off the Z: in 2026-12-14T05:35:16.5Z the size is 22 and the dot
        // at 19, so one digit is taken.
        QString digits = text.mid(dot + 1, text.size() - dot - 2);
        if (digits.isEmpty() || digits.size() > 9)
            return std::nullopt;
        // Scales the fraction to microseconds: 5 becomes 500000, and 123456789 is cut to 123456
        // without rounding.
        digits = digits.leftJustified(6, u'0').left(6);
        bool ok = false;
        fraction = digits.toLongLong(&ok);
        if (!ok)
            return std::nullopt;
    }
    return Timestamp { dt.toSecsSinceEpoch() * 1000000 + fraction };
}

// ---- DocumentReference ----------------------------------------------------------------------

QString DocumentReference::id() const
{
    // A path without a slash is its own id.
    return path.section(u'/', -1);
}

// The path without its last segment: users/U1/recording/R1 gives users/U1/recording. Empty when
// there is no slash.
QString DocumentReference::collectionPath() const
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash < 0 ? QString() : path.left(slash);
}

// ---- FieldValue -----------------------------------------------------------------------------

FieldValue FieldValue::deleteField()
{
    return { Kind::Delete, {} };
}

FieldValue FieldValue::serverTimestamp()
{
    return { Kind::ServerTimestamp, {} };
}

FieldValue FieldValue::increment(Value by)
{
    return { Kind::Increment, { std::move(by) } };
}

FieldValue FieldValue::arrayUnion(ValueList elements)
{
    return { Kind::ArrayUnion, std::move(elements) };
}

FieldValue FieldValue::arrayRemove(ValueList elements)
{
    return { Kind::ArrayRemove, std::move(elements) };
}

// Operands compare as Values do, so increments by 1 and 1.0 are equal, but the order of array
// elements counts.
bool operator==(const FieldValue &a, const FieldValue &b)
{
    return a.kind == b.kind && a.operands == b.operands;
}

// ---- ValueMap -------------------------------------------------------------------------------

ValueMap::ValueMap(const ValueMap &other) = default;
// Being noexcept lets a growing vector move its maps instead of copying them.
ValueMap::ValueMap(ValueMap &&other) noexcept = default;
ValueMap &ValueMap::operator=(const ValueMap &other) = default;
ValueMap &ValueMap::operator=(ValueMap &&other) noexcept = default;
ValueMap::~ValueMap() = default;

// Goes through insert(), so a repeated key keeps its first place and takes the last value.
ValueMap::ValueMap(std::initializer_list<Entry> entries)
{
    for (const auto &[key, value] : entries)
        insert(key, value);
}

// An empty index means a small map or one whose index was dropped by writable iteration; the
// search in order answers correctly in both cases. The pointer holds only until entries are added
// or removed.
const Value *ValueMap::find(const QString &key) const
{
    if (!m_index.isEmpty()) {
        const auto at = m_index.constFind(key);
        return at == m_index.cend() ? nullptr : &m_entries[size_t(*at)].second;
    }
    for (const auto &entry : m_entries)
        if (entry.first == key)
            return &entry.second;
    return nullptr;
}

Value *ValueMap::find(const QString &key)
{
    // The cast is sound because this overload is called only on a map that is not const.
    return const_cast<Value *>(std::as_const(*this).find(key));
}

Value ValueMap::value(const QString &key) const
{
    const Value *v = find(key);
    return v ? *v : Value();
}

// The reference is good until the next append or removal, which may move the entries.
Value &ValueMap::operator[](const QString &key)
{
    // Done before the lookup so that it can use the index. This builds it at the first call on 16
    // or more entries, and again after writable iteration dropped it.
    if (m_index.isEmpty() && size() >= kIndexedFrom)
        reindex();
    if (Value *v = find(key))
        return *v;
    // The size before the append is the new entry's position: with 16 entries the new key gets 16.
    // Appending first would record one too many.
    if (!m_index.isEmpty())
        m_index.insert(key, size());
    m_entries.emplace_back(key, Value());
    return m_entries.back().second;
}

// The value is taken by copy, so an element of this same map can be passed even if the append
// moves the entries.
void ValueMap::insert(const QString &key, Value value)
{
    (*this)[key] = std::move(value);
}

// Costs a pass over the entries, as later positions shift. Returns false when the key is absent.
bool ValueMap::remove(const QString &key)
{
    const auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry &e) { return e.first == key; });
    if (it == m_entries.end())
        return false;
    m_entries.erase(it);
    // The entries after it moved down one place.
    if (!m_index.isEmpty())
        reindex();
    return true;
}

void ValueMap::reindex()
{
    m_index.clear();
    m_index.reserve(size());
    // Backwards, so a key that a writable entry made twice finds its first place, as a search in order does.
    for (qsizetype i = size() - 1; i >= 0; --i)
        m_index.insert(m_entries[size_t(i)].first, i);
}

// Makes room for entries only; the index gets its own room in reindex().
void ValueMap::reserve(qsizetype count)
{
    m_entries.reserve(size_t(count));
}

QStringList ValueMap::keys() const
{
    QStringList result;
    result.reserve(size());
    for (const auto &entry : m_entries)
        result.append(entry.first);
    return result;
}

// With distinct keys, equal sizes and a match in b for each entry of a are enough; b need not be
// searched for extras.
bool operator==(const ValueMap &a, const ValueMap &b)
{
    if (a.size() != b.size())
        return false;
    for (const auto &[key, value] : a) {
        const Value *other = b.find(key);
        if (!other || !(*other == value))
            return false;
    }
    return true;
}

// ---- Value ----------------------------------------------------------------------------------

Value::Value(const Value &other) = default;
// As for maps, noexcept matters here: lists are vectors of Value, and they move their elements
// when they grow only if moving cannot throw.
Value::Value(Value &&other) noexcept = default;
Value &Value::operator=(const Value &other) = default;
Value &Value::operator=(Value &&other) noexcept = default;
Value::~Value() = default;

Value::Value(const QStringList &v)
{
    ValueList list;
    list.reserve(v.size());
    for (const QString &s : v)
        list.emplace_back(s);
    m_data = std::move(list);
}

bool Value::toBool(bool fallback) const
{
    const bool *v = std::get_if<bool>(&m_data);
    return v ? *v : fallback;
}

// A double is not converted, even a whole one: 3.0 gives the fallback.
qint64 Value::toInt(qint64 fallback) const
{
    const qint64 *v = std::get_if<qint64>(&m_data);
    return v ? *v : fallback;
}

// Integers beyond 2^53 may lose their last digits in the conversion.
double Value::toDouble(double fallback) const
{
    if (const double *d = std::get_if<double>(&m_data))
        return *d;
    if (const qint64 *i = std::get_if<qint64>(&m_data))
        return double(*i);
    return fallback;
}

QString Value::toString(const QString &fallback) const
{
    const QString *v = std::get_if<QString>(&m_data);
    return v ? *v : fallback;
}

QByteArray Value::toBytes() const
{
    const QByteArray *v = std::get_if<QByteArray>(&m_data);
    return v ? *v : QByteArray();
}

Timestamp Value::toTimestamp() const
{
    const Timestamp *v = std::get_if<Timestamp>(&m_data);
    return v ? *v : Timestamp();
}

GeoPoint Value::toGeoPoint() const
{
    const GeoPoint *v = std::get_if<GeoPoint>(&m_data);
    return v ? *v : GeoPoint();
}

DocumentReference Value::toReference() const
{
    const DocumentReference *v = std::get_if<DocumentReference>(&m_data);
    return v ? *v : DocumentReference();
}

// The shared default has kind Delete, so a value of another kind reads as a delete instruction;
// ask isFieldValue() first.
const FieldValue &Value::toFieldValue() const
{
    static const FieldValue none;
    const FieldValue *v = std::get_if<FieldValue>(&m_data);
    return v ? *v : none;
}

// Refers into this value, or to one shared empty list; do not keep the reference past a change to
// the value.
const ValueList &Value::toList() const
{
    static const ValueList empty;
    const ValueList *v = std::get_if<ValueList>(&m_data);
    return v ? *v : empty;
}

const ValueMap &Value::toMap() const
{
    static const ValueMap empty;
    const ValueMap *v = std::get_if<ValueMap>(&m_data);
    return v ? *v : empty;
}

// Returns a copy, and null for a missing step, so a["x"]["y"] works even when x is absent.
Value Value::operator[](const QString &key) const
{
    return toMap().value(key);
}

bool operator==(const Value &a, const Value &b)
{
    if (a.isNumber() && b.isNumber()) {
        // Two integers are compared exactly: as doubles, 9007199254740993 and 9007199254740992
        // would be equal.
        if (a.isInt() && b.isInt())
            return a.toInt() == b.toInt();
        return a.toDouble() == b.toDouble();
    }
    // Different kinds are unequal here, so true does not equal 1. Lists and maps come back to this
    // operator for their elements.
    return a.m_data == b.m_data;
}

QString typeName(Value::Type type)
{
    // Indexed by the enum's number, which type() takes from the variant's index. A new kind goes
    // at the same place in the enum, the variant and this table.
    static const char *const names[] = { "null", "bool", "int", "double", "string", "bytes", "list", "map", "timestamp",
        "geopoint", "reference", "fieldvalue" };
    return QString::fromLatin1(names[int(type)]);
}

// ---- JSON -----------------------------------------------------------------------------------

static std::string utf8(const QString &s)
{
    return s.toStdString();
}

// One-way for the store's own kinds: a timestamp or reference becomes plain text, and fromJson()
// does not turn it back.
Json Value::toJson() const
{
    switch (type()) {
    case Type::Null:
    case Type::FieldValue:
        return nullptr;
    case Type::Bool:
        return toBool();
    case Type::Int:
        return toInt();
    case Type::Double: {
        const double d = toDouble();
        // JSON has no notation for infinity or NaN.
        return std::isfinite(d) ? Json(d) : Json(nullptr);
    }
    case Type::String:
        return utf8(toString());
    case Type::Bytes:
        return toBytes().toBase64().toStdString();
    case Type::List: {
        Json array = Json::array();
        for (const Value &v : toList())
            array.push_back(v.toJson());
        return array;
    }
    case Type::Map: {
        Json object = Json::object();
        for (const auto &[key, v] : toMap())
            object[utf8(key)] = v.toJson();
        return object;
    }
    case Type::Timestamp:
        return utf8(toTimestamp().toIsoString());
    case Type::GeoPoint: {
        Json object = Json::object();
        object["latitude"] = toGeoPoint().latitude;
        object["longitude"] = toGeoPoint().longitude;
        return object;
    }
    case Type::Reference:
        return utf8(toReference().path);
    }
    return nullptr;
}

// Calls itself for each element, so the recursion is as deep as the tree.
Value Value::fromJson(const Json &json)
{
    if (std::optional<Value> scalar = valueFromJsonScalar(json, WideUnsigned::Double))
        return *std::move(scalar);
    switch (json.type()) {
    case Json::value_t::binary: {
        const auto &bin = json.get_binary();
        return QByteArray(reinterpret_cast<const char *>(bin.data()), qsizetype(bin.size()));
    }
    case Json::value_t::array: {
        ValueList list;
        list.reserve(json.size());
        for (const auto &element : json)
            list.push_back(fromJson(element));
        return list;
    }
    case Json::value_t::object: {
        ValueMap map;
        for (const auto &[key, element] : json.items())
            map.insert(QString::fromStdString(key), fromJson(element));
        return map;
    }
    default: // discarded; the scalars were read above
        return {};
    }
}

QString Value::toJsonText(int indent) const
{
    // Bytes that are not valid UTF-8 are replaced; the library's default would throw. Non-ASCII
    // letters are written as they are, not escaped, and a negative indent gives a single line.
    return QString::fromStdString(toJson().dump(indent, ' ', false, Json::error_handler_t::replace));
}

namespace {

// Builds the Value while the parser reads, in one pass. (The DOM parser with a callback rescans
// each parent at every closing bracket, which makes a long array of objects quadratic.) Parsing
// stops at the first value nested past the limit.
class JsonValueReader {
public:
    using string_t = Json::string_t;

    // The parser calls these in text order, and a false answer ends the parse. For {"a":[1,2]},
    // the numbers gather at depth 2, end_array() hands the list to the map at depth 1, and
    // end_object() makes that map the root.
    bool null() { return add(Value()); }
    bool boolean(bool v) { return add(v); }
    bool number_integer(Json::number_integer_t v) { return add(qint64(v)); }
    bool number_unsigned(Json::number_unsigned_t v) { return add(*valueFromJsonUnsigned(v, WideUnsigned::Double)); }
    bool number_float(Json::number_float_t v, const string_t &) { return add(v); }
    bool string(string_t &v) { return add(QString::fromStdString(v)); }
    bool binary(Json::binary_t &) { return false; } // JSON text holds none
    bool start_object(std::size_t) { return open(true); }
    bool key(string_t &k)
    {
        // Keys repeat from object to object: one shared text per key saves an allocation each.
        auto [known, added] = m_keys.try_emplace(k);
        if (added)
            known->second = QString::fromStdString(k);
        // The parser reports keys only inside an open object, so the depth is at least 1.
        m_stack[m_depth - 1].key = known->second;
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) { return false; }

    [[nodiscard]] bool tooDeep() const { return m_tooDeep; }
    // Empties the reader; call it once, after a successful parse.
    [[nodiscard]] Value take() { return std::move(m_root); }

private:
    // The members of an open container gather in a buffer kept per depth, so siblings reuse
    // its room and each finished list or map is allocated once, at its size.
    struct Container {
        bool isMap = false;
        ValueList items;
        std::vector<ValueMap::Entry> members;
        QString key; // of the member being read
    };

    bool deeperThanAllowed()
    {
        // The depth counts the containers around the new value: 512 passes, 513 does not. An array
        // inside 512 others may therefore open, but only stay empty.
        m_tooDeep = m_tooDeep || m_depth > size_t(Value::kMaxJsonDepth);
        return m_tooDeep;
    }
    bool add(Value v)
    {
        if (deeperThanAllowed())
            return false;
        if (m_depth == 0) {
            m_root = std::move(v);
            return true;
        }
        Container &open = m_stack[m_depth - 1];
        if (open.isMap)
            open.members.emplace_back(open.key, std::move(v));
        else
            open.items.push_back(std::move(v));
        return true;
    }
    bool open(bool isMap)
    {
        if (deeperThanAllowed())
            return false;
        // A level reached before is reused with its buffers, which close() left empty.
        if (m_depth == m_stack.size())
            m_stack.emplace_back();
        // Set each time, as the level may have held the other kind before.
        m_stack[m_depth++].isMap = isMap;
        return true;
    }
    bool close()
    {
        // The depth drops first, so that add() below puts the finished container into its parent,
        // or into the root at depth 0.
        Container &done = m_stack[--m_depth];
        Value value;
        if (done.isMap) {
            ValueMap map;
            map.reserve(qsizetype(done.members.size()));
            for (auto &[key, member] : done.members)
                map.insert(key, std::move(member)); // a repeated key keeps its place, takes the last value
            // Clearing keeps the capacity for the next sibling and stops these members from
            // showing up in it.
            done.members.clear();
            value = std::move(map);
        } else {
            value = ValueList(std::make_move_iterator(done.items.begin()), std::make_move_iterator(done.items.end()));
            done.items.clear();
        }
        return add(std::move(value));
    }

    std::vector<Container> m_stack;
    size_t m_depth = 0; // open containers, the innermost at m_stack[m_depth - 1]
    // Each distinct key of the text, with the QString its uses share.
    std::unordered_map<string_t, QString> m_keys;
    Value m_root;
    bool m_tooDeep = false;
};

} // namespace

// Blank text and anything after the first value count as invalid. The text null succeeds with a
// null Value, which differs from an absent result.
std::optional<Value> Value::parseJson(const QByteArray &utf8Text)
{
    JsonValueReader reader;
    if (!Json::sax_parse(utf8Text.begin(), utf8Text.end(), &reader) || reader.tooDeep())
        return std::nullopt;
    return reader.take();
}

std::optional<Value> Value::parseJson(const QString &text)
{
    return parseJson(text.toUtf8());
}

} // namespace ivra
