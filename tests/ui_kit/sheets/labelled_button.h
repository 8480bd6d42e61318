#pragma once

#include <ui_kit/kit/glow_button.h>
#include <ui_kit/sheets/ghost_button.h>

#include <QString>
#include <QWidget>

namespace ivra::kit::test {

// The main (glow) or ghost button under root with this label, as a sheet or dialog shows it;
// null when there is none.
inline IvraPressable *labelledButton(const QWidget *root, const QString &label)
{
    for (auto *button : root->findChildren<IvraPressable *>()) {
        const auto *glow = qobject_cast<IvraGlowButton *>(button);
        const auto *ghost = qobject_cast<IvraGhostButton *>(button);
        if ((glow && glow->label() == label) || (ghost && ghost->label() == label))
            return button;
    }
    return nullptr;
}

} // namespace ivra::kit::test
