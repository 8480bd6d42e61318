#include "background_hold.h"

#include "background_time.h"

#include <ui_kit/ui_kit_log.h>

#include <core/detached.h>

namespace ivra::kit {

IvraBackgroundHold::IvraBackgroundHold()
{
    startDetached(IvraBackgroundTime::begin(), lcUiKit(), QStringLiteral("Background time"));
}

IvraBackgroundHold::~IvraBackgroundHold()
{
    startDetached(IvraBackgroundTime::end(), lcUiKit(), QStringLiteral("Background time"));
}

} // namespace ivra::kit
