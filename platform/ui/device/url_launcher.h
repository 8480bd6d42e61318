#pragma once

#include <QUrl>

namespace ivra::ui {

// Opens links outside the app. Only web pages, e-mail and local files are opened; any other
// scheme (javascript:, data:, custom app schemes) is refused, since a link's text may come
// from a server or an AI answer.
class UrlLauncher {
public:
    virtual ~UrlLauncher() = default;

    [[nodiscard]] static bool isAllowed(const QUrl &url);
    [[nodiscard]] bool canLaunch(const QUrl &url) const { return isAllowed(url); }
    // False when refused or when nothing could open it.
    virtual bool launch(const QUrl &url) = 0;
};

} // namespace ivra::ui
