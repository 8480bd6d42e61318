/*
 * Compares paths with the table's patterns segment by segment, and fills a named pattern with
 * values to produce a location. Both directions split with empty segments skipped, so leading,
 * trailing and doubled slashes make no difference.
 */
#include "route_table.h"

#include "location.h"

#include <QUrl>

namespace ivra::ui {

namespace {

QList<QStringView> segments(const QString &path)
{
    return QStringView(path).split(u'/', Qt::SkipEmptyParts);
}

} // namespace

RouteTable::RouteTable(QList<RouteDefinition> routes)
    : m_routes(std::move(routes))
{
}

std::optional<RouteTable::Match> RouteTable::match(const QString &path) const
{
    const QList<QStringView> wanted = segments(path);
    for (const RouteDefinition &route : m_routes) {
        const QList<QStringView> pattern = segments(route.path);
        if (pattern.size() != wanted.size())
            continue;
        // Fresh for each candidate, so parameters collected from a pattern that fails later are
        // dropped with it.
        Match match { &route, {} };
        bool matches = true;
        for (qsizetype i = 0; i < pattern.size() && matches; ++i) {
            // Pattern "/users/:id" against "/users/42" matches "users" literally and yields id =
            // "42". A literal entry such as "/users/new" must stand before it in the table to be
            // reached.
            if (pattern[i].startsWith(u':'))
                match.pathParameters.append({ pattern[i].mid(1).toString(), wanted[i].toString() });
            else
                matches = pattern[i] == wanted[i];
        }
        if (matches)
            return match;
    }
    return std::nullopt;
}

std::optional<QString> RouteTable::location(
    const QString &name, const ParameterList &pathParameters, const ParameterList &queryParameters) const
{
    for (const RouteDefinition &route : m_routes) {
        if (route.name != name)
            continue;
        QStringList filled;
        for (const QStringView segment : segments(route.path)) {
            if (!segment.startsWith(u':')) {
                filled.append(segment.toString());
                continue;
            }
            const std::optional<QString> value = parameterValue(pathParameters, segment.mid(1).toString());
            // One missing value gives up the whole location rather than leaving a gap in the path.
            if (!value)
                return std::nullopt;
            filled.append(QString::fromLatin1(QUrl::toPercentEncoding(*value)));
        }
        return Location { QStringLiteral("/") + filled.join(u'/'), queryParameters }.toString();
    }
    return std::nullopt;
}

} // namespace ivra::ui
