#pragma once

#include <QWidget>

#include <functional>

namespace ivra::kit {
class IvraPressable;
}

namespace ivra::lectures {

// "Study this lecture": a row that makes a quiz, one that makes flashcards, and the button that
// asks the tutor about the lecture.
class StudyToolsCard final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> quiz;
        std::function<void()> cards;
        std::function<void()> ask;
    };

    StudyToolsCard(QWidget *parent, Actions actions);

    [[nodiscard]] kit::IvraPressable *quizRow() const { return m_quiz; }
    [[nodiscard]] kit::IvraPressable *cardsRow() const { return m_cards; }
    [[nodiscard]] kit::IvraPressable *askButton() const { return m_ask; }

private:
    kit::IvraPressable *m_quiz;
    kit::IvraPressable *m_cards;
    kit::IvraPressable *m_ask;
};

} // namespace ivra::lectures
