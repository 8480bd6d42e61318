/*
 * Creates the player for the live page and keeps it fed from the session's document. render()
 * calls buildPlayer() when the player first becomes the wanted view, then updatePlayer() while it
 * stays, so new items reach the same widget.
 */
#include "live_study_page.h"

#include <study_sets/ui/flashcard_player.h>
#include <study_sets/ui/quiz_player.h>

namespace ivra::study {

namespace {

// Zero or less becomes "no target", so a player is not given a target of 0.
std::optional<int> targetOf(int expected)
{
    return expected > 0 ? std::optional<int>(expected) : std::nullopt;
}

} // namespace

// The players in live mode: built once items exist, then fed every change of the document.
QWidget *IvraLiveStudyPage::buildPlayer()
{
    // The player keeps this callback, so it holds the page by a guarded pointer and does nothing
    // once the page is gone.
    const auto onClose = [self = QPointer(this)] {
        if (self)
            self->close();
    };
    const LiveDocument &doc = m_session->document();
    const std::optional<int> target = targetOf(m_session->expected());
    if (m_session->quiz()) {
        m_player = new IvraQuizPlayer(nullptr, m_services,
            {
                .details = doc.text,
                .questions = doc.questions,
                .awardPoints = true,
                .onClose = onClose,
                .target = target,
                .done = doc.done(),
            });
    } else {
        m_player = new IvraFlashcardPlayer(nullptr, m_services,
            {
                .text = doc.text,
                .onClose = onClose,
                .target = target,
                .done = doc.done(),
            });
    }
    return m_player;
}

void IvraLiveStudyPage::updatePlayer()
{
    const LiveDocument &doc = m_session->document();
    const std::optional<int> target = targetOf(m_session->expected());
    // m_player becomes null when its widget is destroyed; both casts then fail and the update is
    // skipped.
    if (auto *quiz = qobject_cast<IvraQuizPlayer *>(m_player.data()))
        quiz->setLiveValues(doc.text, doc.questions, target, doc.done());
    else if (auto *cards = qobject_cast<IvraFlashcardPlayer *>(m_player.data()))
        cards->setLiveValues(doc.text, {}, target, doc.done());
}

} // namespace ivra::study
