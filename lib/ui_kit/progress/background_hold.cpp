/*
 * Ties a counted background request to an object's lifetime, starting begin and end as detached
 * tasks because constructors and destructors cannot await.
 */
#include "background_hold.h"

#include "background_time.h"

#include <ui_kit/ui_kit_log.h>

#include <core/detached.h>

namespace ivra::kit {

IvraBackgroundHold::IvraBackgroundHold(ui::MethodChannel &host)
    : m_host(&host)
{
    startDetached(IvraBackgroundTime::begin(m_host), lcUiKit(), QStringLiteral("Background time"));
}

IvraBackgroundHold::~IvraBackgroundHold()
{
    // The task may outlive this object, so the channel must too.
    startDetached(IvraBackgroundTime::end(m_host), lcUiKit(), QStringLiteral("Background time"));
}

} // namespace ivra::kit
