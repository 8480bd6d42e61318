#include "live_study_page.h"

#include <study_sets/ui/flashcard_player.h>
#include <study_sets/ui/quiz_player.h>

namespace ivra::study {

namespace {

std::optional<int> targetOf(int expected)
{
    return expected > 0 ? std::optional<int>(expected) : std::nullopt;
}

} // namespace

// The players in live mode: built once items exist, then fed every change of the document.
QWidget *IvraLiveStudyPage::buildPlayer()
{
    const auto onClose = [self = QPointer(this)] {
        if (self)
            self->close();
    };
    if (m_quiz) {
        m_player = new IvraQuizPlayer(nullptr,
            {
                .details = m_doc.text,
                .questions = m_doc.questions,
                .awardPoints = true,
                .onClose = onClose,
                .target = targetOf(m_expected),
                .done = m_doc.done(),
            });
    } else {
        m_player = new IvraFlashcardPlayer(nullptr,
            {
                .text = m_doc.text,
                .onClose = onClose,
                .target = targetOf(m_expected),
                .done = m_doc.done(),
            });
    }
    return m_player;
}

void IvraLiveStudyPage::updatePlayer()
{
    if (auto *quiz = qobject_cast<IvraQuizPlayer *>(m_player.data()))
        quiz->setLiveValues(m_doc.text, m_doc.questions, targetOf(m_expected), m_doc.done());
    else if (auto *cards = qobject_cast<IvraFlashcardPlayer *>(m_player.data()))
        cards->setLiveValues(m_doc.text, {}, targetOf(m_expected), m_doc.done());
}

} // namespace ivra::study
