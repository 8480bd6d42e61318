#pragma once

#include <ui_kit/kit/round_icon.h>

namespace ivra::test {

// The round button under root that shows icon (a sheet's close, a page's back), or null.
inline kit::IvraRoundIcon *roundIconShowing(const QObject *root, uint icon)
{
    for (kit::IvraRoundIcon *button : root->findChildren<kit::IvraRoundIcon *>()) {
        if (button->icon() == icon)
            return button;
    }
    return nullptr;
}

} // namespace ivra::test
