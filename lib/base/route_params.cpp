/*
 * Turns typed route values into text and back. serializeParam and deserializeParam are the way in:
 * they hand single values to writeOne and readOne, and lists to writeList and readList, which call
 * the entry points again for each member. Helpers report failures as Result errors; the entry
 * points log them and answer absent, so one bad list member does not spoil the others. The text
 * carries neither its type nor its collection names, so both directions must be given matching
 * ones.
 */
#include "route_params.h"

#include <firebase/firestore/resource_path.h>

#include <base/base_log.h>
#include <core/number_text.h>

namespace ivra::base {

namespace {

Error paramError(const QString &message)
{
    return Error { codes::kInvalidArgument, message, {} };
}

// The type appears in the message as its enum number.
Error wrongKind(ParamType type)
{
    return paramError(QStringLiteral("value of the wrong kind for parameter type %1").arg(int(type)));
}

// The types that readOne returns as a bare Value. readList relies on this to build a Value list,
// so a type whose reader gives anything else must stay out.
bool isPlain(ParamType type)
{
    switch (type) {
    case ParamType::Int:
    case ParamType::Double:
    case ParamType::String:
    case ParamType::Bool:
    case ParamType::JSON:
    case ParamType::DocumentReference:
    case ParamType::Enum:
        return true;
    default:
        return false;
    }
}

// CSS hex colour: "#rrggbb", or "#rrggbbaa" when not opaque.
QString colorToString(const QColor &color)
{
    QString text = color.name(QColor::HexRgb);
    // HexRgb leaves alpha out, so it is added as two padded digits: red with alpha 128 gives
    // "#ff000080", and alpha 5 would end in "05".
    if (color.alpha() != 255)
        text += QStringLiteral("%1").arg(color.alpha(), 2, 16, QLatin1Char('0'));
    return text;
}

Result<QColor> colorFromString(const QString &text)
{
    QString argb = text.trimmed();
    // QColor reads alpha first ("#aarrggbb"); CSS puts it last.
    if (argb.size() == 9 && argb.startsWith(u'#'))
        argb = u'#' + argb.mid(7, 2) + argb.mid(1, 6);
    // By now "#ff000080" has become "#80ff0000". Other lengths and colour names arrive here
    // unchanged apart from trimming.
    const QColor color = QColor::fromString(argb);
    if (!color.isValid())
        return paramError(QStringLiteral("not a colour: ") + text);
    return color;
}

// "users/U1/recording/R1" -> "U1|R1": the document ids from the top collection down.
Result<std::optional<QString>> referenceToString(const Value &value)
{
    if (!value.isReference())
        return wrongKind(ParamType::DocumentReference);
    const QStringList segments = value.toReference().segments();
    QStringList ids;
    // Segments alternate between collection and id, so the ids sit at the odd indexes. The
    // collection names are not written; the reader has to supply them.
    for (qsizetype i = 1; i < segments.size(); i += 2)
        ids.append(segments[i]);
    return std::optional<QString>(ids.join(u'|'));
}

// Only as many ids as there are collection names are used. Fewer ids, or an id that is empty
// or holds "/", would address some other document, so the text is refused instead.
Result<RouteValue> referenceFromString(const QString &text, const QStringList &collectionNamePath)
{
    const QStringList ids = text.split(u'|');
    if (collectionNamePath.isEmpty() || ids.size() < collectionNamePath.size())
        return paramError(QStringLiteral("document reference \"%1\" does not match collections %2")
                              .arg(text, collectionNamePath.join(u'/')));
    // Weaves names and ids together again: "U1|R1" with the collections users and recording gives
    // "users/U1/recording/R1".
    QStringList segments;
    for (qsizetype i = 0; i < collectionNamePath.size(); ++i) {
        // Checked before joining, because a "/" inside an id could no longer be told from a
        // separator afterwards.
        if (std::optional<Error> refused = firebase::idError(ids[i]))
            return *refused;
        segments << collectionNamePath[i] << ids[i];
    }
    const QString path = segments.join(u'/');
    if (std::optional<Error> refused = firebase::documentPathError(path))
        return *refused;
    return RouteValue(Value(DocumentReference { path }));
}

// Writes one value if what it holds fits the type. A case that finds another kind breaks out of
// the switch and ends in the wrongKind error at the bottom.
Result<std::optional<QString>> writeOne(const RouteValue &param, ParamType type)
{
    using Written = std::optional<QString>;
    const auto *value = param.get<Value>();
    switch (type) {
    case ParamType::Int:
    case ParamType::Double:
        // Both numeric types accept either kind of number. An integer given for a Double is
        // written without a fraction and still reads back as a double, while 2.5 given for an Int
        // is written but reads back as absent.
        if (value && value->isInt())
            return Written(QString::number(value->toInt()));
        if (value && value->isDouble())
            return Written(numberText(value->toDouble()));
        break;
    case ParamType::String:
    case ParamType::Enum:
        if (value && value->isString())
            return Written(value->toString());
        break;
    case ParamType::Bool:
        if (value && value->isBool())
            return Written(value->toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        break;
    case ParamType::DateTime:
        // Accepts a QDateTime as well as a timestamp held in a Value; both end in the same text
        // form.
        if (const auto *dateTime = param.get<QDateTime>())
            return Written(dateTimeToString(*dateTime));
        if (value && value->isTimestamp())
            return Written(dateTimeToString(value->toTimestamp().toDateTime()));
        break;
    case ParamType::DateTimeRange:
        if (const auto *range = param.get<DateTimeRange>())
            return Written(dateTimeRangeToString(*range));
        break;
    case ParamType::LatLng:
        if (const auto *point = param.get<LatLng>())
            return Written(point->serialize());
        break;
    case ParamType::Color:
        if (const auto *color = param.get<QColor>())
            return Written(colorToString(*color));
        break;
    case ParamType::FFPlace:
        if (const auto *place = param.get<FFPlace>())
            return Written(placeToString(*place));
        break;
    case ParamType::FFUploadedFile:
        if (const auto *file = param.get<FFUploadedFile>())
            return Written(serializeUploadedFile(*file));
        break;
    case ParamType::JSON:
        if (value)
            return Written(value->toJsonText());
        break;
    case ParamType::Document:
    // A Document is written as its reference, so only the ids travel, not its data.
    case ParamType::DocumentReference:
        if (value)
            return referenceToString(*value);
        break;
    case ParamType::DataStruct:
        // A null structure pointer counts as the wrong kind.
        if (const auto *s = param.get<StructPtr>(); s && *s)
            return Written((*s)->serialize());
        break;
    }
    return wrongKind(type);
}

// Accepts a list in either shape, a RouteValueList or a Value holding a list, and brings both to
// RouteValue members. These are the two shapes readList produces.
Result<std::optional<QString>> writeList(const RouteValue &param, ParamType type)
{
    RouteValueList members;
    if (const auto *list = param.get<RouteValueList>())
        members = *list;
    else if (const auto *value = param.get<Value>(); value && value->isList())
        members.assign(value->toList().begin(), value->toList().end());
    else
        return paramError(QStringLiteral("a list parameter needs a list"));
    // The result is a JSON array of strings whatever the member type: the integers 1 and 2 give
    // ["1","2"]. A member that is absent or cannot be written is left out, so later members move
    // up.
    ValueList texts;
    for (const RouteValue &member : members)
        if (std::optional<QString> text = serializeParam(member, type))
            texts.emplace_back(*text);
    return std::optional<QString>(Value(std::move(texts)).toJsonText());
}

// Reads one value, with two kinds of failure. Numbers, date-times and ranges that do not parse
// give an absent value without a log line; malformed colours, places, files, JSON and references
// give an error, which deserializeParam logs.
Result<RouteValue> readOne(
    const QString &text, ParamType type, const QStringList &collectionNamePath, const StructBuilder &structBuilder)
{
    switch (type) {
    case ParamType::Int: {
        bool ok = false;
        const qint64 n = text.toLongLong(&ok);
        return ok ? RouteValue(Value(n)) : RouteValue();
    }
    case ParamType::Double: {
        bool ok = false;
        const double d = text.toDouble(&ok);
        return ok ? RouteValue(Value(d)) : RouteValue();
    }
    case ParamType::String:
    case ParamType::Enum:
        return RouteValue(Value(text));
    case ParamType::Bool:
        // Only the exact text "true" is true. Any other text, even an empty one, gives false and
        // not an absent value.
        return RouteValue(Value(text == u"true"));
    case ParamType::DateTime: {
        const std::optional<QDateTime> dateTime = dateTimeFromString(text);
        return dateTime ? RouteValue(*dateTime) : RouteValue();
    }
    case ParamType::DateTimeRange: {
        const std::optional<DateTimeRange> range = dateTimeRangeFromString(text);
        return range ? RouteValue(*range) : RouteValue();
    }
    case ParamType::LatLng: {
        Result<std::optional<LatLng>> point = latLngFromString(text);
        // An error means a coordinate was not a number; an empty optional means the text did not
        // have two parts.
        if (!point)
            return point.error();
        return *point ? RouteValue(**point) : RouteValue();
    }
    case ParamType::Color: {
        Result<QColor> color = colorFromString(text);
        if (!color)
            return color.error();
        return RouteValue(*color);
    }
    case ParamType::FFPlace: {
        Result<FFPlace> place = placeFromString(text);
        if (!place)
            return place.error();
        return RouteValue(std::move(place).value());
    }
    case ParamType::FFUploadedFile: {
        Result<FFUploadedFile> file = deserializeUploadedFile(text);
        if (!file)
            return file.error();
        return RouteValue(std::move(file).value());
    }
    case ParamType::JSON: {
        std::optional<Value> json = Value::parseJson(text);
        if (!json)
            return paramError(QStringLiteral("malformed JSON"));
        return RouteValue(std::move(*json));
    }
    case ParamType::Document:
        // No document is rebuilt from the ids that writeOne wrote, so this type reads as absent.
        return RouteValue();
    case ParamType::DocumentReference:
        return referenceFromString(text, collectionNamePath);
    case ParamType::DataStruct: {
        // Without a builder the structure's type is unknown here, so the text is not even parsed.
        if (!structBuilder)
            return RouteValue();
        std::optional<Value> json = Value::parseJson(text);
        if (!json)
            return paramError(QStringLiteral("malformed JSON"));
        // JSON null is let through to the builder as well as an object; lists, numbers and text
        // are refused.
        if (!json->isNull() && !json->isMap())
            return paramError(QStringLiteral("a structure needs a JSON object"));
        StructPtr built = structBuilder(json->toMap());
        // A builder may answer null. That becomes absent, so no RouteValue is made around a null
        // pointer.
        return built ? RouteValue(std::move(built)) : RouteValue();
    }
    }
    return RouteValue();
}

Result<RouteValue> readList(
    const QString &text, ParamType type, const QStringList &collectionNamePath, const StructBuilder &structBuilder)
{
    std::optional<Value> json = Value::parseJson(text);
    if (!json)
        return paramError(QStringLiteral("malformed JSON"));
    // An empty list reads as absent, so one written by writeList does not come back as a list. A
    // list whose members are all dropped below does give an empty list.
    if (!json->isList() || json->toList().empty())
        return RouteValue();
    ValueList plain;
    RouteValueList other;
    for (const Value &member : json->toList()) {
        // writeList writes members as strings, so other kinds are skipped: for Int, [1,"2"] gives
        // the single member 2.
        if (!member.isString())
            continue;
        // Goes through the entry point with isList false, so a member that fails is logged there
        // and comes back absent.
        RouteValue read = deserializeParam(member.toString(), type, false, collectionNamePath, structBuilder);
        if (read.isAbsent())
            continue;
        // Plain members are unwrapped into a Value list; the others have no Value form and stay
        // RouteValues.
        if (isPlain(type))
            plain.push_back(read.value());
        else
            other.push_back(std::move(read));
    }
    return isPlain(type) ? RouteValue(Value(std::move(plain))) : RouteValue(std::move(other));
}

// A JSON member that must be text when present; missing or null gives empty text.
Result<QString> textMember(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (value.isNull())
        return QString();
    if (!value.isString())
        return paramError(QStringLiteral("\"%1\" is not text").arg(key));
    return value.toString();
}

// Keeps "not given" apart from zero: a missing or null member gives an empty optional inside a
// successful result, and a member of another kind gives an error.
Result<std::optional<double>> numberMember(const ValueMap &map, const QString &key)
{
    const Value value = map.value(key);
    if (value.isNull())
        return std::optional<double>();
    if (!value.isNumber())
        return paramError(QStringLiteral("\"%1\" is not a number").arg(key));
    return std::optional<double>(value.toDouble());
}

// The first step of reading a place or an uploaded file. Valid JSON that is not an object is
// refused too.
Result<ValueMap> jsonObject(const QString &text)
{
    std::optional<Value> json = Value::parseJson(text);
    if (!json)
        return paramError(QStringLiteral("malformed JSON"));
    if (!json->isMap())
        return paramError(QStringLiteral("expected a JSON object"));
    return json->toMap();
}

} // namespace

std::optional<QString> serializeParam(const RouteValue &param, ParamType paramType, bool isList)
{
    // Nothing to write is no failure, so it is not logged.
    if (param.isAbsent())
        return std::nullopt;
    Result<std::optional<QString>> written = isList ? writeList(param, paramType) : writeOne(param, paramType);
    // The caller sees a failure exactly as it sees an absent value; only the log line tells them
    // apart.
    if (!written) {
        log(lcBase(), QStringLiteral("Error serializing parameter: ") + written.error().toString());
        return std::nullopt;
    }
    return *written;
}

RouteValue deserializeParam(const std::optional<QString> &param, ParamType paramType, bool isList,
    const QStringList &collectionNamePath, const StructBuilder &structBuilder)
{
    // Only a missing parameter stops here. Empty text goes on to the reader, where a String keeps
    // it as empty text and an Int gives absent.
    if (!param)
        return RouteValue();
    // isList has to match the one used when writing, since a list is JSON text and a single value
    // mostly is not.
    Result<RouteValue> read = isList ? readList(*param, paramType, collectionNamePath, structBuilder)
                                     : readOne(*param, paramType, collectionNamePath, structBuilder);
    if (!read) {
        log(lcBase(), QStringLiteral("Error deserializing parameter: ") + read.error().toString());
        return RouteValue();
    }
    return std::move(read).value();
}

// Drops the parameters without a value and keeps the order of the rest. Empty text is a value and
// stays.
ui::ParameterList withoutNulls(const OptionalParameterList &parameters)
{
    ui::ParameterList out;
    for (const auto &[name, value] : parameters)
        if (value)
            out.append({ name, *value });
    return out;
}

QString dateTimeToString(const QDateTime &dateTime)
{
    // Only local time is marked "l". UTC and any other time specification are marked "u", which
    // keeps the instant but not an offset or zone name: one second after the epoch in UTC is
    // "u1000".
    const QChar zone = dateTime.timeSpec() == Qt::LocalTime ? u'l' : u'u';
    return zone + QString::number(dateTime.toMSecsSinceEpoch());
}

std::optional<QDateTime> dateTimeFromString(const QString &text)
{
    if (text.isEmpty())
        return std::nullopt;
    const bool utc = text.startsWith(u'u');
    // The mark is optional. "1000" without one is read as local time, the same as "l1000".
    const bool marked = utc || text.startsWith(u'l');
    bool ok = false;
    const qint64 millis = (marked ? text.mid(1) : text).toLongLong(&ok);
    // Also catches a mark with no digits after it.
    if (!ok)
        return std::nullopt;
    return QDateTime::fromMSecsSinceEpoch(millis, utc ? Qt::UTC : Qt::LocalTime);
}

QString dateTimeRangeToString(const DateTimeRange &range)
{
    // A date-time text holds a letter, digits and perhaps a minus sign, so "|" cannot occur in it
    // and the reader can split there: "u0|u1000".
    return dateTimeToString(range.start) + u'|' + dateTimeToString(range.end);
}

std::optional<DateTimeRange> dateTimeRangeFromString(const QString &text)
{
    const QStringList parts = text.split(u'|');
    if (parts.size() != 2)
        return std::nullopt;
    const std::optional<QDateTime> start = dateTimeFromString(parts[0]);
    const std::optional<QDateTime> end = dateTimeFromString(parts[1]);
    // Half a range is no range: if either end does not read, the whole is absent.
    if (!start || !end)
        return std::nullopt;
    return DateTimeRange { *start, *end };
}

// Has three outcomes: a point, an empty optional when there are not exactly two parts, and an
// error when a part is not a number. Spaces around the numbers are allowed, so "12.5, -3.25" reads
// too.
Result<std::optional<LatLng>> latLngFromString(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 2)
        return std::optional<LatLng>();
    double coordinates[2] = {};
    for (int i = 0; i < 2; ++i) {
        bool ok = false;
        coordinates[i] = parts[i].trimmed().toDouble(&ok);
        if (!ok)
            return paramError(QStringLiteral("not a number: ") + parts[i]);
    }
    return std::optional<LatLng>(LatLng { coordinates[0], coordinates[1] });
}

QString placeToString(const FFPlace &place)
{
    // The point is nested as its "lat,lng" text and not as an object; placeFromString expects it
    // that way.
    return Value(ValueMap {
                     { QStringLiteral("latLng"), place.latLng.serialize() },
                     { QStringLiteral("name"), place.name },
                     { QStringLiteral("address"), place.address },
                     { QStringLiteral("city"), place.city },
                     { QStringLiteral("state"), place.state },
                     { QStringLiteral("country"), place.country },
                     { QStringLiteral("zipCode"), place.zipCode },
                 })
        .toJsonText();
}

Result<FFPlace> placeFromString(const QString &text)
{
    Result<ValueMap> map = jsonObject(text);
    if (!map)
        return map.error();
    FFPlace place;
    // A point that is missing or does not read leaves 0,0.
    const Value latLng = map->value(QStringLiteral("latLng"));
    if (latLng.isString()) {
        Result<std::optional<LatLng>> point = latLngFromString(latLng.toString());
        // An error from latLngFromString is dropped here, so a bad point does not lose the name
        // and address.
        if (point && *point)
            place.latLng = **point;
    }
    // Pairs each key with the field it fills, so that one loop applies the same check to them. A
    // new text field needs an entry here and in placeToString.
    const std::pair<QString, QString *> texts[] = {
        { QStringLiteral("name"), &place.name },
        { QStringLiteral("address"), &place.address },
        { QStringLiteral("city"), &place.city },
        { QStringLiteral("state"), &place.state },
        { QStringLiteral("country"), &place.country },
        { QStringLiteral("zipCode"), &place.zipCode },
    };
    for (const auto &[key, field] : texts) {
        Result<QString> value = textMember(*map, key);
        // The first member of the wrong kind refuses the whole place, including fields already
        // filled.
        if (!value)
            return value.error();
        *field = *value;
    }
    return place;
}

QString serializeUploadedFile(const FFUploadedFile &file)
{
    ValueList bytes;
    bytes.reserve(size_t(file.bytes.size()));
    // Through quint8 first, because char may be signed: the byte 0xff would otherwise be written
    // as -1, which deserializeUploadedFile refuses. It is written as 255.
    for (const char byte : file.bytes)
        bytes.emplace_back(int(quint8(byte)));
    // An unset size is written as null, so it reads back as unset and not as 0.
    const auto optionalNumber = [](const std::optional<double> &n) { return n ? Value(*n) : Value(); };
    return Value(ValueMap {
                     { QStringLiteral("name"), file.name },
                     { QStringLiteral("bytes"), std::move(bytes) },
                     { QStringLiteral("height"), optionalNumber(file.height) },
                     { QStringLiteral("width"), optionalNumber(file.width) },
                     { QStringLiteral("blurHash"), file.blurHash ? Value(*file.blurHash) : Value() },
                     { QStringLiteral("originalFilename"), file.originalFilename },
                 })
        .toJsonText();
}

// Reads what serializeUploadedFile wrote. Any member of the wrong kind refuses the whole file,
// while missing text members become empty and missing sizes stay unset.
Result<FFUploadedFile> deserializeUploadedFile(const QString &text)
{
    Result<ValueMap> map = jsonObject(text);
    if (!map)
        return map.error();
    FFUploadedFile file;
    Result<QString> name = textMember(*map, QStringLiteral("name"));
    if (!name)
        return name.error();
    Result<QString> originalFilename = textMember(*map, QStringLiteral("originalFilename"));
    if (!originalFilename)
        return originalFilename.error();
    Result<std::optional<double>> height = numberMember(*map, QStringLiteral("height"));
    if (!height)
        return height.error();
    Result<std::optional<double>> width = numberMember(*map, QStringLiteral("width"));
    if (!width)
        return width.error();
    file.name = *name;
    file.originalFilename = *originalFilename;
    file.height = *height;
    file.width = *width;
    // Not read with textMember, which would turn a missing member into empty text; here a missing
    // or null one has to leave the optional unset.
    const Value blurHash = map->value(QStringLiteral("blurHash"));
    if (blurHash.isString())
        file.blurHash = blurHash.toString();
    else if (!blurHash.isNull())
        return paramError(QStringLiteral("\"blurHash\" is not text"));
    const Value bytes = map->value(QStringLiteral("bytes"));
    // A missing or null member is accepted; any other kind that is not a list is refused.
    if (!bytes.isNull() && !bytes.isList())
        return paramError(QStringLiteral("\"bytes\" is not a list"));
    for (const Value &byte : bytes.toList()) {
        // The range is checked before the cast to char, which would otherwise turn 256 into 0
        // without notice.
        if (!byte.isInt() || byte.toInt() < 0 || byte.toInt() > 255)
            return paramError(QStringLiteral("\"bytes\" holds something other than a byte"));
        file.bytes.append(char(byte.toInt()));
    }
    return file;
}

} // namespace ivra::base
