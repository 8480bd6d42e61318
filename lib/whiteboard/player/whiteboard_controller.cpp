/*
 * Wires the board, the live lesson, the playback and the ask session together and merges the
 * status of the last two into one.
 */
#include "whiteboard_controller.h"

#include <ui/device/device.h>

namespace ivra::whiteboard {

WhiteboardController::WhiteboardController(WhiteboardApi &api, Preferences &prefs, const WbDevices &devices,
    WbPalette palette, QObject *parent, WbAudio *audio, FigureEngine figures)
    : ChangeNotifier(parent)
    , m_board(std::move(palette), std::move(figures))
    , m_playback(std::make_unique<LessonPlayback>(m_board, m_live, api, prefs, devices, *this, audio, this))
    , m_session(
          std::make_unique<AskSession>(api, m_board, m_live, *m_playback, *this, devices.device.backgroundTime(), this))
{
}

void WhiteboardController::setWidth(double width)
{
    if (m_board.setWidth(width))
        m_playback->relayout();
}

BoardStatus WhiteboardController::status() const
{
    // The playback's status wins while it has one; otherwise the session's is shown.
    return m_playback->status().value_or(m_session->status());
}

} // namespace ivra::whiteboard
