#pragma once

#include "board_content.h"

#include <core/subscription.h>

#include <functional>

namespace ivra::whiteboard {

// The steps of a question's lesson as the server writes them into the live-lesson document,
// shown and played before the answer arrives. The document only ever grows.
class LiveLesson {
public:
    enum class Phase {
        off, // no steps expected
        expected, // the question is out; none of its steps plays yet
        playing, // its steps play while more may come
    };

    // Follows the document of this live id; onLesson gets every update.
    void follow(WhiteboardApi &api, const QString &liveId, const QString &question,
        std::function<void(const Lesson &)> onLesson);
    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] bool expected() const { return m_phase != Phase::off; }
    void setPlaying() { m_phase = Phase::playing; }

    // The lesson its steps went into, opened on the board with the first of them.
    [[nodiscard]] const RangePtr &range() const { return m_range; }
    // Appends the update's steps to the board.
    void grow(BoardContent &board, const Lesson &lesson);
    // Stops following; the lesson so far, if any, is handed back.
    RangePtr end();

private:
    Subscription m_sub;
    RangePtr m_range;
    QString m_question;
    Phase m_phase = Phase::off;
};

} // namespace ivra::whiteboard
