#pragma once

#include "url_launcher.h"

#include <QList>

namespace ivra::ui {

// Applies the real scheme policy and records what would have been opened.
class FakeUrlLauncher final : public UrlLauncher {
public:
    bool launch(const QUrl &url) override
    {
        m_requested.append(url);
        if (!isAllowed(url))
            return false;
        m_opened.append(url);
        return true;
    }
    [[nodiscard]] const QList<QUrl> &requested() const { return m_requested; }
    [[nodiscard]] const QList<QUrl> &opened() const { return m_opened; }

private:
    QList<QUrl> m_requested;
    QList<QUrl> m_opened;
};

} // namespace ivra::ui
