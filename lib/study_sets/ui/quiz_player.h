#pragma once

#include "player_rebuild.h"
#include <study_sets/quiz_session.h>
#include <study_sets/study_services.h>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QVBoxLayout;

namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::kit {
class IvraBackdrop;
}

namespace ivra::study {

class QuizQuestionView;
class StudyHeaderButton;

// The quiz player: one question at a time, answers final until a restart, +50 points per right
// answer where points are awarded, translation of the current question, the quiz as PDF, the
// tutor about the quiz, and the result page after the last question.
//
// Hosts: the routes "quiz1" (points) and "quiz1Backend" (a saved quiz, no points) build it with
// fixed values. The live-generation page hosts it in live mode: it builds the player with
// Options { .details, .questions, .awardPoints = true, .onClose, .target = the expected count
// when above 0, .done = status is "done" } and calls setLiveValues() on every change of the
// generation document. While live (a target and not done) the progress shows the target, a
// "next" past the last written question waits, and the player moves on by itself when that
// question arrives.
class IvraQuizPlayer final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString details; // the quiz's generated text: title, subject, PDF
        QList<QuizzQuestionStruct> questions;
        bool awardPoints = false;
        std::function<void()> onClose;
        std::optional<int> target; // live mode: how many questions the server will write
        bool done = true; // live mode: the server has finished
    };

    IvraQuizPlayer(QWidget *parent, StudyServices services, Options options);

    // The live entry: new values from the generation document (more questions, the end).
    void setLiveValues(QString details, QList<QuizzQuestionStruct> questions, std::optional<int> target, bool done);

    [[nodiscard]] const IvraQuizSession &session() const { return m_session; }
    [[nodiscard]] const QString &details() const { return m_details; }
    [[nodiscard]] bool awardsPoints() const { return m_awardPoints; }
    [[nodiscard]] bool isTranslating() const { return m_session.translations().busy(); }
    [[nodiscard]] bool isSharing() const { return m_sharing; }
    // The screen title: the subject, else the title of the details, else "Quiz".
    [[nodiscard]] QString title() const;

    void choose(int option);
    void next();
    void prev();
    void restart();
    void jump(int question);
    QCoro::Task<> toggleTranslation();
    void askAI();
    QCoro::Task<> sharePdf();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh();
    void buildChrome();
    [[nodiscard]] QWidget *buildHeader();
    [[nodiscard]] QWidget *buildFooter();
    void showQuestion();

    StudyServices m_services;
    IvraQuizSession m_session;
    QString m_details;
    bool m_awardPoints;
    std::function<void()> m_onClose;
    bool m_sharing = false;
    QueuedRefresh m_queuedRefresh { this, [this] { refresh(); } };
    double m_scale = 1.0;
    bool m_wide = false;
    QString m_shownKey;

    kit::IvraBackdrop *m_backdrop;
    QWidget *m_content;
    QVBoxLayout *m_column = nullptr;
    QPointer<QWidget> m_header;
    QPointer<QWidget> m_footer;
    ui::CrossFadeSwitcher *m_body = nullptr;
    QPointer<QuizQuestionView> m_question;
};

} // namespace ivra::study
