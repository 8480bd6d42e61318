/*
 * Takes page parameters out of a notification's untyped data and checks them against what the page
 * asks for. The nested JSON text is first decoded into a map, from which single values are then
 * read by name. An unfit plain value is logged and becomes null, whereas an unfit document
 * reference comes back as an error, so a caller can tell it from an absent one.
 */
#include "push_parameters.h"

#include <backend/backend_log.h>

namespace ivra::backend {

namespace {

const QString kParameterDataKey = QStringLiteral("parameterData");

Error refused(const QString &paramName, const QString &why)
{
    return Error { QStringLiteral("invalid-argument"), QStringLiteral("parameter \"%1\": %2").arg(paramName, why), {} };
}

// Why value is not of kind; empty when it is.
QString kindMismatch(const Value &value, PushParamKind kind)
{
    // Nothing is converted: the text "1" does not pass as an integer, nor the text "true" as a
    // boolean.
    switch (kind) {
    case PushParamKind::Text:
        return value.isString() ? QString() : QStringLiteral("expected text");
    case PushParamKind::Bool:
        return value.isBool() ? QString() : QStringLiteral("expected a boolean");
    case PushParamKind::Int:
        return value.isInt() ? QString() : QStringLiteral("expected an integer");
    }
    return {};
}

} // namespace

ui::ParameterList ParameterData::pathParameters() const
{
    ui::ParameterList out;
    // A required parameter that is not text is left out rather than turned into text.
    for (const auto &[name, value] : requiredParams)
        if (value.isString())
            out.append({ name, value.toString() });
    return out;
}

ValueMap ParameterData::extra() const
{
    ValueMap out;
    for (const auto &[name, value] : allParams)
        if (!value.isNull())
            out.insert(name, value);
    return out;
}

ValueMap getInitialParameterData(const ValueMap &data)
{
    const Value text = data.value(kParameterDataKey);
    if (!text.isString() || text.toString().isEmpty())
        return {};
    const std::optional<Value> parsed = Value::parseJson(text.toString());
    // The text "[1]" parses but is a list, so it is logged as not an object; "{1" does not parse
    // and is logged as malformed. Both give an empty map.
    if (!parsed || !parsed->isMap()) {
        log(lcBackend(),
            QStringLiteral("Error parsing parameter data: ")
                + (parsed ? QStringLiteral("not a JSON object") : QStringLiteral("malformed JSON")));
        return {};
    }
    return parsed->toMap();
}

Value getParameter(const ValueMap &data, const QString &paramName, PushParamKind kind)
{
    if (!data.contains(paramName))
        return {};
    const Value value = data.value(paramName);
    // A name that is present with a null value is a mismatch and is logged, unlike an absent name.
    if (const QString mismatch = kindMismatch(value, kind); !mismatch.isEmpty()) {
        log(lcBackend(), QStringLiteral("Error parsing parameter \"") + paramName + QStringLiteral("\": ") + mismatch);
        return {};
    }
    return value;
}

Result<std::optional<DocumentReference>> getReferenceParameter(
    const ValueMap &data, const QString &paramName, const QString &collection)
{
    using Found = std::optional<DocumentReference>;
    if (!data.contains(paramName))
        return Found();
    const Value value = data.value(paramName);
    if (!value.isString())
        return refused(paramName, QStringLiteral("expected a document path"));
    // For the collection "lectures", "lectures/abc" has the two segments needed.
    // "lectures/abc/notes/x" has four and "/lectures/abc" has three, the first one empty, so both
    // are refused. "lectures/" passes here but fails below on its empty id.
    const QStringList segments = value.toString().split(u'/');
    if (segments.size() != 2 || segments[0] != collection)
        return refused(paramName, QStringLiteral("not a document of ") + collection);
    const QString &id = segments[1];
    // "%" too: a route or store that decodes "%2e%2e" would climb all the same.
    if (id.isEmpty() || id.contains(QStringLiteral("..")) || id.contains(u'%'))
        return refused(paramName, QStringLiteral("not a document id"));
    return Found(DocumentReference { value.toString() });
}

} // namespace ivra::backend
