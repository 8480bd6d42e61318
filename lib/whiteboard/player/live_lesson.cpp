/*
 * Holds the subscription to one question's live lesson and the board range its steps go into, from
 * follow() through repeated grow() calls to end(), which gives the range away.
 */
#include "live_lesson.h"

#include <utility>
#include <whiteboard/whiteboard_log.h>

namespace ivra::whiteboard {

void LiveLesson::follow(
    WhiteboardApi &api, const QString &liveId, const QString &question, std::function<void(const Lesson &)> onLesson)
{
    m_sub.cancel();
    m_range.reset();
    m_question = question;
    m_phase = Phase::expected;
    m_sub = api.liveLesson(liveId).listen(std::move(onLesson), [this](const Error &error) {
        log(lcWhiteboard(), QStringLiteral("Whiteboard live steps unavailable: ") + error.toString());
        m_sub.cancel();
    });
}

void LiveLesson::grow(BoardContent &board, const Lesson &lesson)
{
    // The first update opens the range and later ones reuse it, so they extend one lesson.
    if (!m_range)
        m_range = board.openLesson(lesson, m_question);
    board.growLesson(*m_range, lesson);
}

RangePtr LiveLesson::end()
{
    m_sub.cancel();
    m_phase = Phase::off;
    return std::exchange(m_range, nullptr);
}

} // namespace ivra::whiteboard
