/*
 * Turns the stored JSON text into a typed payload and back. load() fetches the text from the app
 * group and hands it to decode(), which parses it and walks the members through small typed
 * readers. Those readers throw WrongType on a kind they do not accept, and decode() is the one
 * place that catches it, so a caller sees either a whole payload or none. encode() runs the other
 * way and leaves absent members out, while sample() builds a payload without touching storage.
 */
#include "payload.h"

#include "texts.h"

#include <core/app_group_storage.h>
#include <core/text_cap.h>

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <span>

namespace ivra::widgets {

namespace {

// Thrown inside the decoder only; decode() turns it into none.
struct WrongType { };

// The payload comes from another process: each text and list is cut where it is read, well above
// what the app writes (docs/widget-payload.md), so no view ever works on more.
namespace cap {
constexpr qsizetype kWord = 32; // lang, lastVisit, a weekday label
constexpr qsizetype kName = 64;
constexpr qsizetype kCardText = 512;
constexpr qsizetype kId = 128;
constexpr qsizetype kText = 256; // one of the widget texts
constexpr qsizetype kCards = 12;
// A longer list is cut to seven and so still passes the seven-label test in IvraStreak::make; a
// shorter one is kept as it is, and the streak then uses its English letters.
constexpr qsizetype kWeekdays = 7;
constexpr qsizetype kTexts = 64;
} // namespace cap

// A member that is absent or null gives none; any other kind than the wanted one throws.
const Value *member(const ValueMap &object, const char *key)
{
    const Value *value = object.find(QString::fromLatin1(key));
    return value && !value->isNull() ? value : nullptr;
}

// Gives the value as a 64-bit integer or throws; booleans and numeric strings are not converted.
qint64 asInteger(const Value &value)
{
    if (value.isInt())
        return value.toInt();
    // A whole number written with a fraction part ("3.0") still is one; 3.5 is not.
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bound lies just below 2^63 (about 9.223e18), so the cast cannot overflow. NaN fails
        // the first comparison and infinity the second, and both end in the throw.
        if (std::trunc(number) == number && std::abs(number) < 9.2e18)
            return qint64(number);
    }
    throw WrongType {};
}

bool asBool(const Value &value)
{
    if (!value.isBool())
        throw WrongType {};
    return value.toBool();
}

// Text that is too long is shortened, not rejected; only a value that is not a string throws.
QString asString(const Value &value, qsizetype maxUnits)
{
    if (!value.isString())
        throw WrongType {};
    return capText(value.toString(), maxUnits);
}

// This and the two readers below keep absence and error apart: a missing or null member gives none
// and decoding goes on, while a wrong kind throws and ends it.
std::optional<qint64> integerMember(const ValueMap &object, const char *key)
{
    const Value *value = member(object, key);
    return value ? std::optional(asInteger(*value)) : std::nullopt;
}

std::optional<bool> boolMember(const ValueMap &object, const char *key)
{
    const Value *value = member(object, key);
    return value ? std::optional(asBool(*value)) : std::nullopt;
}

std::optional<QString> stringMember(const ValueMap &object, const char *key, qsizetype maxUnits)
{
    const Value *value = member(object, key);
    return value ? std::optional(asString(*value, maxUnits)) : std::nullopt;
}

// A card without a question throws like a wrong type, so a single such card among those read costs
// the whole payload, not just itself.
IvraCard decodeCard(const Value &value)
{
    if (!value.isMap())
        throw WrongType {};
    const ValueMap &object = value.toMap();
    const std::optional<QString> question = stringMember(object, "q", cap::kCardText);
    if (!question)
        throw WrongType {};
    return { *question, stringMember(object, "a", cap::kCardText), stringMember(object, "s", cap::kCardText),
        stringMember(object, "id", cap::kId) };
}

// The first maxItems items; the rest are not looked at.
std::span<const Value> asList(const Value &value, qsizetype maxItems)
{
    // Items past the limit are not type-checked either: with a limit of 12, a malformed 13th card
    // does no harm, but a malformed 12th throws. The span only refers to the items, so it must not
    // outlive the list.
    if (!value.isList())
        throw WrongType {};
    const ValueList &list = value.toList();
    return std::span(list).first(std::min(list.size(), size_t(maxItems)));
}

// Reads each known key on its own and ignores unknown ones, so the app can add keys without
// breaking this decoder.
IvraPayload decodeObject(const Value &root)
{
    if (!root.isMap())
        throw WrongType {};
    const ValueMap &object = root.toMap();
    IvraPayload payload;
    payload.v = integerMember(object, "v");
    payload.signedIn = boolMember(object, "signedIn");
    payload.lang = stringMember(object, "lang", cap::kWord);
    payload.rtl = boolMember(object, "rtl");
    payload.name = stringMember(object, "name", cap::kName);
    payload.streak = integerMember(object, "streak");
    payload.lastVisit = stringMember(object, "lastVisit", cap::kWord);
    payload.done = integerMember(object, "done");
    payload.goal = integerMember(object, "goal");
    // The list is assigned only when the member is present, which keeps an absent list (none)
    // distinct from an empty one.
    if (const Value *cards = member(object, "cards")) {
        QList<IvraCard> list;
        for (const Value &card : asList(*cards, cap::kCards))
            list << decodeCard(card);
        payload.cards = list;
    }
    if (const Value *labels = member(object, "wd")) {
        QStringList list;
        for (const Value &label : asList(*labels, cap::kWeekdays))
            list << asString(label, cap::kWord);
        payload.wd = list;
    }
    if (const Value *texts = member(object, "t")) {
        if (!texts->isMap())
            throw WrongType {};
        QMap<QString, QString> map;
        for (const auto &[key, text] : texts->toMap()) {
            // Tested before the entry is read, so once 64 texts are held the remaining entries are
            // neither copied nor checked for their type.
            if (map.size() == cap::kTexts)
                break;
            // Keys are cut too, so a lookup with a key longer than 32 units cannot find a text
            // sent by the app.
            map.insert(capText(key, cap::kWord), asString(text, cap::kText));
        }
        payload.t = map;
    }
    return payload;
}

// Skipping empty optionals here, instead of writing null, is what keeps absent members out of the
// encoded object.
template <typename T> void put(ValueMap &object, const char *key, const std::optional<T> &value)
{
    if (value)
        object.insert(QString::fromLatin1(key), Value(*value));
}

} // namespace

// The has_value() flags go into the hash because operator== tells an absent text from an empty
// one, and value_or alone would give both the same input. Cards that compare equal still hash
// equal; a member added to IvraCard's comparison should be added here as well.
size_t qHash(const IvraCard &card, size_t seed)
{
    return qHashMulti(seed, card.q, card.a.value_or(QString()), card.a.has_value(), card.s.value_or(QString()),
        card.s.has_value(), card.id.value_or(QString()), card.id.has_value());
}

// Text that does not parse and JSON of the wrong shape give the same result, none, so a caller
// cannot tell them apart.
std::optional<IvraPayload> IvraPayload::decode(const QByteArray &json)
{
    const std::optional<Value> root = Value::parseJson(json);
    if (!root)
        return std::nullopt;
    try {
        return decodeObject(*root);
    } catch (const WrongType &) {
        return std::nullopt;
    }
}

// Invalid storage, a missing key and text that fails to decode all come back as none.
std::optional<IvraPayload> IvraPayload::load()
{
    const AppGroupStorage storage(QString::fromLatin1(kAppGroupId));
    if (!storage.isValid())
        return std::nullopt;
    const std::optional<QString> text = storage.string(QString::fromLatin1(kPayloadKey));
    if (!text)
        return std::nullopt;
    return decode(text->toUtf8());
}

// Leaves lang, rtl, wd and t absent, so weekday letters and texts come from the program itself.
// Judged in the device's time zone at the same date, the visit is zero days old: the phase is kept
// and, with a count of 12, all seven window days are lit.
IvraPayload IvraPayload::sample(const QDateTime &date)
{
    IvraPayload payload;
    payload.v = 1;
    payload.signedIn = true;
    payload.streak = 12;
    // Western digits whatever the device's language: the streak reads the date back.
    payload.lastVisit = QLocale::c().toString(date.toLocalTime().date(), QStringLiteral("yyyy-MM-dd"));
    payload.done = 1;
    payload.goal = 4;
    const QHash<QString, QString> &defaults = ivraDefaultTexts();
    const QString question = QStringLiteral("sample_q");
    const QString subject = QStringLiteral("sample_s");
    // Looked up in the device language first; the built-in English text serves only when the
    // string table has no entry.
    payload.cards = QList<IvraCard> { IvraCard { ivraLocalizedString(question, defaults.value(question)), std::nullopt,
        ivraLocalizedString(subject, defaults.value(subject)), std::nullopt } };
    return payload;
}

// Applies no length limits of its own; those act when the result is decoded again.
Value IvraPayload::encode() const
{
    ValueMap object;
    put(object, "v", v);
    put(object, "signedIn", signedIn);
    put(object, "lang", lang);
    put(object, "rtl", rtl);
    put(object, "name", name);
    put(object, "streak", streak);
    put(object, "lastVisit", lastVisit);
    put(object, "done", done);
    put(object, "goal", goal);
    if (cards) {
        ValueList list;
        for (const IvraCard &card : *cards) {
            // The question is written even when empty, because decodeCard refuses a card without
            // one.
            ValueMap entry { { QStringLiteral("q"), card.q } };
            put(entry, "a", card.a);
            put(entry, "s", card.s);
            put(entry, "id", card.id);
            list.emplace_back(std::move(entry));
        }
        object.insert(QStringLiteral("cards"), list);
    }
    if (wd)
        object.insert(QStringLiteral("wd"), Value(*wd));
    if (t) {
        ValueMap texts;
        for (auto it = t->cbegin(); it != t->cend(); ++it)
            texts.insert(it.key(), it.value());
        object.insert(QStringLiteral("t"), texts);
    }
    return object;
}

} // namespace ivra::widgets
