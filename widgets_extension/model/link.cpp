/*
 * Builds a widget's link with its action and optional id as query items. If the result is not
 * valid, a fixed link to the home action takes its place.
 */
#include "link.h"

#include <QUrlQuery>

namespace ivra::widgets {

QUrl ivraLink(const QString &action, const std::optional<QString> &id)
{
    QUrl url;
    url.setScheme(QStringLiteral("ivraai"));
    url.setHost(QString::fromLatin1(kLinkHost));
    url.setPath(QStringLiteral("/w"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("a"), action);
    if (id && !id->isEmpty())
        query.addQueryItem(QStringLiteral("id"), *id);
    url.setQuery(query);
    if (!url.isValid())
        return QUrl(QStringLiteral("ivraai://widgets/w?a=home"));
    return url;
}

} // namespace ivra::widgets
