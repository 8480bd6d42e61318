#pragma once

#include <whiteboard/api/wb_devices.h>
#include <whiteboard/api/whiteboard_api.h>

#include <backend/app_handle.h>

#include <QWidget>

#include <optional>

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}

namespace ivra::backend {
class Session;
}

namespace ivra::whiteboard {

class WhiteboardPage;

// The whiteboard tab: one service client for the tab's life and the page on it, coloured with
// the theme's tertiary colour, asking for ideas in the student's field of study.
class WhiteboardTabWidget final : public QWidget {
    Q_OBJECT
public:
    // prefs keeps the page's ideas and voice; state holds the student's field of study; app is
    // where the live lessons are followed and the files attached to questions are stored, under
    // session's student.
    WhiteboardTabWidget(Preferences &prefs, const base::FFAppState &state, const WbDevices &devices,
        backend::AppHandle app, const backend::Session &session, QWidget *parent = nullptr);
    ~WhiteboardTabWidget() override;

    [[nodiscard]] WhiteboardPage *page() const { return m_page; }

    // The major sent with the suggestion request: trimmed; none when blank or "Welcome".
    [[nodiscard]] static std::optional<QString> majorOf(const QString &studentsMajor);

private:
    WhiteboardApi m_api;
    WhiteboardPage *m_page;
};

} // namespace ivra::whiteboard
