/*
 * Checks the kind and document id of a tapped notification, then opens the result: a lesson
 * through the whiteboard's open request and its tab, a quiz or card set through the "ivraLive"
 * route.
 */
#include "ready_notification.h"

#include "engine/widget_action.h"

#include <shell/router/app_router.h>
#include <shell/router/tab_request.h>
#include <study_sets/api/live.h>
#include <whiteboard/api/open_request.h>

#include <ui/navigation/router.h>

#include <core/number_text.h>

namespace ivra::home {

namespace {

// Lists, maps and null give an empty text, so a kind of such a type matches none of the known
// ones.
QString textOf(const Value &value)
{
    if (value.isString())
        return value.toString();
    if (value.isInt())
        return QString::number(value.toInt());
    if (value.isDouble())
        return numberText(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

bool ivraOpenReadyNotification(QWidget *context, const ValueMap &data)
{
    const QString kind = textOf(data.value(QStringLiteral("kind")));
    const QString id = textOf(data.value(QStringLiteral("docId")));
    const bool known
        = kind == QLatin1String("quiz") || kind == QLatin1String("cards") || kind == QLatin1String("lesson");
    // The id comes from outside the app and goes into a route and a document path.
    if (!context || !known || !isDocumentId(id))
        return false;
    if (kind == QLatin1String("lesson")) {
        // The request is set before the tab opens, so the id is already there when the tab comes
        // up.
        whiteboard::whiteboardOpenRequest().set(id);
        shell::openWhiteboardTab();
        return true;
    }
    // Already showing: a second page for the same id would only stack on the first.
    if (study::IvraLive::isOnScreen(id))
        return true;
    if (ui::Router *router = shell::routerFor(context))
        (void)router->pushNamed(
            QStringLiteral("ivraLive"), { { QStringLiteral("kind"), kind }, { QStringLiteral("id"), id } });
    return true;
}

} // namespace ivra::home
