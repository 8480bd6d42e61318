#pragma once

#include <study_sets/quiz_session.h>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace ivra::kit {
class ShadowBox;
}

namespace ivra::study {

class QuizOptionTile;

// The body of the quiz player for one question: the question card, the option tiles and, once
// answered, the explanation block with the tutor button. Narrow screens get one list, wide ones
// the card beside the options. refresh() follows the answer without rebuilding the lists, so the
// student's scroll position stays.
class QuizQuestionView final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(int)> choose;
        std::function<void()> askAI;
    };

    QuizQuestionView(QWidget *parent, const IvraQuizSession &session, int question, bool awardPoints, double scale,
        bool wide, Actions actions);

    void refresh();
    [[nodiscard]] int question() const { return m_question; }
    [[nodiscard]] const QList<QuizOptionTile *> &tiles() const { return m_tiles; }
    // The explanation block; null while unanswered.
    [[nodiscard]] QWidget *explanation() const { return m_explanation; }

private:
    [[nodiscard]] kit::ShadowBox *questionCard(QWidget *parent);
    [[nodiscard]] QWidget *explanationBlock();

    const IvraQuizSession &m_session;
    int m_question;
    bool m_awardPoints;
    double m_scale;
    Actions m_actions;
    QList<QuizOptionTile *> m_tiles;
    QVBoxLayout *m_options = nullptr;
    QPointer<QWidget> m_explanation;
};

} // namespace ivra::study
