#pragma once

#include "route_definition.h"

#include <QList>

#include <optional>

namespace ivra::ui {

// Finds the route of a path and the location of a route name.
class RouteTable final {
public:
    explicit RouteTable(QList<RouteDefinition> routes);

    struct Match {
        const RouteDefinition *route = nullptr;
        ParameterList pathParameters;
    };
    // The first route, in table order, whose path matches; nothing when none does.
    [[nodiscard]] std::optional<Match> match(const QString &path) const;

    // The location of the route called name with its path parameters filled in and the query
    // appended; nothing when there is no such route or a path parameter is missing.
    [[nodiscard]] std::optional<QString> location(
        const QString &name, const ParameterList &pathParameters, const ParameterList &queryParameters) const;

private:
    QList<RouteDefinition> m_routes;
};

} // namespace ivra::ui
