#include "url_launcher.h"

namespace ivra::ui {

bool UrlLauncher::isAllowed(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme == QLatin1String("mailto"))
        return !url.path().isEmpty();
    // A file URL naming a host would reach out to a network share.
    if (scheme == QLatin1String("file"))
        return (url.host().isEmpty() || url.host() == QLatin1String("localhost")) && !url.path().isEmpty();
    return false;
}

} // namespace ivra::ui
