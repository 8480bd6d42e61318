#include "home_widgets_sync.h"

#include <home/home_widgets.h>

namespace ivra::home {

void ivraSyncHomeWidgets(QWidget *context, bool refreshCards)
{
    (void)IvraHomeWidgets::sync(context, { .refreshCards = refreshCards });
}

} // namespace ivra::home
