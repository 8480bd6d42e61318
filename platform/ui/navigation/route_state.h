#pragma once

#include <core/value.h>

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace ivra::ui {

// Name/value pairs in their given order, names unique (query and path parameters).
using ParameterList = QList<std::pair<QString, QString>>;

[[nodiscard]] std::optional<QString> parameterValue(const ParameterList &parameters, const QString &name);

// Everything the router knows about one page. Lives in memory only: a query value can be a
// photo in Base64, megabytes long, so nothing here is ever logged.
struct RouteState {
    QString location; // path and encoded query, as navigated to
    QString uri; // the location exactly as asked, before its path was normalised
    QString path; // "/soltiionpage2"
    QString name; // matched route's name; empty before matching and on the error page
    ParameterList pathParameters;
    ParameterList queryParameters; // decoded
    Value extra;
    QString pageKey; // unique per built page
    QString error; // why the error page shows; empty otherwise

    [[nodiscard]] std::optional<QString> queryParameter(const QString &key) const
    {
        return parameterValue(queryParameters, key);
    }
    [[nodiscard]] std::optional<QString> pathParameter(const QString &key) const
    {
        return parameterValue(pathParameters, key);
    }
};

} // namespace ivra::ui
