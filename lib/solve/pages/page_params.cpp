/*
 * Converts between route parameters and typed values. The readers ask FFParameters for a given
 * type, check what came back and treat a misfit like a missing parameter; the writers turn a value
 * into the text a page puts into its query.
 */
#include "page_params.h"

namespace ivra::solve {

std::optional<QString> optionalTextParam(const shell::FFParameters &params, const QString &name)
{
    // Only the type is checked, so an empty string passes as a given value and textParam does not
    // replace it with its fallback.
    const Value value = params.getParam(name, base::ParamType::String).value();
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QString textParam(const shell::FFParameters &params, const QString &name, const QString &fallback)
{
    return optionalTextParam(params, name).value_or(fallback);
}

bool boolParam(const shell::FFParameters &params, const QString &name, bool fallback)
{
    const Value value = params.getParam(name, base::ParamType::Bool).value();
    return value.isBool() ? value.toBool() : fallback;
}

std::optional<base::FFUploadedFile> fileParam(const shell::FFParameters &params, const QString &name)
{
    // The local keeps the parameter alive while the file pointer is read; the return copies the
    // file out.
    const shell::ParamValue value = params.getParam(name, base::ParamType::FFUploadedFile);
    if (const auto *file = value.routeValue().get<base::FFUploadedFile>())
        return *file;
    return std::nullopt;
}

QString textQuery(const QString &text)
{
    // A value that cannot be serialized ends as an empty string, so callers get no error to tell
    // it from an empty text.
    return base::serializeParam(Value(text), base::ParamType::String).value_or(QString());
}

QString boolQuery(bool value)
{
    return base::serializeParam(Value(value), base::ParamType::Bool).value_or(QString());
}

QString fileQuery(const base::FFUploadedFile &file)
{
    return base::serializeParam(base::RouteValue(file), base::ParamType::FFUploadedFile).value_or(QString());
}

} // namespace ivra::solve
