/*
 * Opens links with the desktop's default handler once they pass the shared isAllowed check.
 */
#pragma once

#include "url_launcher.h"

namespace ivra::ui {

class DesktopUrlLauncher final : public UrlLauncher {
public:
    bool launch(const QUrl &url) override;
};

} // namespace ivra::ui
