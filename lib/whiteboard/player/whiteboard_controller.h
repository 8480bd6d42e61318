#pragma once

#include "ask_session.h"
#include "board_content.h"
#include "lesson_playback.h"
#include "live_lesson.h"

#include <whiteboard/api/wb_audio.h>
#include <whiteboard/api/whiteboard_api.h>
#include <whiteboard/engine/render/board_source.h>

#include <core/change_notifier.h>

#include <memory>

namespace ivra {
class Preferences;
}

namespace ivra::whiteboard {

// The model behind the whiteboard screen: one board collecting every lesson of a session. A
// question goes to the server, the lesson's steps arrive (live, one by one, or all at once),
// are laid out as ink on one tall board and played step by step, each step's ink drawn in
// proportion to how much of its narration has been heard.
//
// The board's content, the conversation with the server and the playback are parts of their
// own; the controller holds them together and tells the page: changed() fires on every state
// change the page shows, repaint() on every frame whose drawn ink changed.
class WhiteboardController final : public ChangeNotifier, public BoardSource {
    Q_OBJECT
public:
    // api, prefs and devices outlive the controller. audio: the narration player (taken over),
    // or null for createWbAudio. Playback follows the ticker mode of the nearest widget up from
    // parent.
    WhiteboardController(WhiteboardApi &api, Preferences &prefs, const WbDevices &devices, WbPalette palette,
        QObject *parent, WbAudio *audio = nullptr, FigureEngine figures = {});

    [[nodiscard]] const BoardContent &board() const { return m_board; }
    [[nodiscard]] AskSession &session() const { return *m_session; }
    [[nodiscard]] LessonPlayback &playback() const { return *m_playback; }

    // The view's width in logical pixels; the board is 640 units wide below 600, else 1000.
    void setWidth(double width);
    void setLocale(const QString &locale) { m_board.setLocale(locale); } // "ar" or "en"
    [[nodiscard]] ChangeNotifier &repaint() const { return m_board.repaint(); }

    // BoardSource: what the board painter reads.
    [[nodiscard]] int currentStep() const override { return m_playback->currentStep(); }
    [[nodiscard]] double stepProgress() const override { return m_playback->progress(); }
    [[nodiscard]] double boardScale() const override { return m_board.scale(); }
    [[nodiscard]] const BoardLayout *boardLayout() const override { return m_board.layout(); }
    [[nodiscard]] BoardStatus status() const override;
    [[nodiscard]] const WbPalette &palette() const override { return m_board.palette(); }
    [[nodiscard]] BoardTiles *boardTiles() const override { return &m_board.tiles(); }

private:
    BoardContent m_board;
    LiveLesson m_live;
    // Children that go before the board and the live lesson they point at.
    std::unique_ptr<LessonPlayback> m_playback;
    std::unique_ptr<AskSession> m_session;
};

} // namespace ivra::whiteboard
