#include "page_params.h"

namespace ivra::solve {

std::optional<QString> optionalTextParam(const shell::FFParameters &params, const QString &name)
{
    const Value value = params.getParam(name, shell::ParamType::String).value();
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

QString textParam(const shell::FFParameters &params, const QString &name, const QString &fallback)
{
    return optionalTextParam(params, name).value_or(fallback);
}

bool boolParam(const shell::FFParameters &params, const QString &name, bool fallback)
{
    const Value value = params.getParam(name, shell::ParamType::Bool).value();
    return value.isBool() ? value.toBool() : fallback;
}

std::optional<shell::FFUploadedFile> fileParam(const shell::FFParameters &params, const QString &name)
{
    const shell::ParamValue value = params.getParam(name, shell::ParamType::FFUploadedFile);
    if (const shell::FFUploadedFile *file = value.routeValue().get<shell::FFUploadedFile>())
        return *file;
    return std::nullopt;
}

QString textQuery(const QString &text)
{
    return shell::serializeParam(Value(text), shell::ParamType::String).value_or(QString());
}

QString boolQuery(bool value)
{
    return shell::serializeParam(Value(value), shell::ParamType::Bool).value_or(QString());
}

QString fileQuery(const shell::FFUploadedFile &file)
{
    return shell::serializeParam(shell::RouteValue(file), shell::ParamType::FFUploadedFile).value_or(QString());
}

} // namespace ivra::solve
