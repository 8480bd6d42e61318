/*
 * Turns a link's path and query into an action stamped with the clock's time, and later tells from
 * that stamp whether the action is still recent.
 */
#include "widget_action.h"

#include <core/clock.h>

#include <QRegularExpression>
#include <QUrlQuery>

namespace ivra::home {

bool IvraWidgetAction::fresh(const Clock &clock) const
{
    // At exactly 180 seconds the action is no longer fresh; one created after the clock's present
    // time gives a negative age and counts as fresh.
    return clock.nowMicros() - created.toMSecsSinceEpoch() * 1000 < kFreshMs * 1000;
}

bool isDocumentId(const QString &id)
{
    // Anchored as a whole: "$" alone would let a trailing line break through.
    static const QRegularExpression idPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{1,128}")));
    return idPattern.match(id).hasMatch();
}

std::optional<IvraWidgetAction> IvraWidgetAction::fromLink(const QUrl &link, const Clock &clock)
{
    if (link.path() != QLatin1String("/w"))
        return std::nullopt;
    const QUrlQuery query(link);
    const QString a = QStringLiteral("a");
    const QString id = query.queryItemValue(QStringLiteral("id"), QUrl::FullyDecoded);
    // A link without "a" means "home", while "/w?a=" keeps an empty action.
    return IvraWidgetAction {
        .action = query.hasQueryItem(a) ? query.queryItemValue(a, QUrl::FullyDecoded) : QStringLiteral("home"),
        .id = isDocumentId(id) ? std::optional(id) : std::nullopt,
        .created = clock.now(),
    };
}

} // namespace ivra::home
