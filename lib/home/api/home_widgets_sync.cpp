/*
 * Wraps the widget sync coroutine in a detached task, so that features can trigger it from plain,
 * non-coroutine code.
 */
#include "home_widgets_sync.h"

#include <home/home_log.h>
#include <home/home_widgets.h>

#include <core/detached.h>

namespace ivra::home {

void ivraSyncHomeWidgets(QWidget *context, bool refreshCards)
{
    startDetached(
        IvraHomeWidgets::sync(context, { .refreshCards = refreshCards }), lcHome(), QStringLiteral("Home widgets"));
}

} // namespace ivra::home
