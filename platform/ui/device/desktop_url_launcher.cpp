#include "desktop_url_launcher.h"

#include <core/log.h>

#include <QDesktopServices>

namespace ivra::ui {

bool DesktopUrlLauncher::launch(const QUrl &url)
{
    if (!isAllowed(url)) {
        // Only the scheme: the rest of a link may carry tokens or personal data.
        log(QStringLiteral("UrlLauncher: refused a %1 link").arg(url.scheme().isEmpty() ? "schemeless" : url.scheme()));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace ivra::ui
