#pragma once

#include <backend/records/quizz_question_struct.h>
#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>
#include <study_sets/study_services.h>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QStackedWidget;

namespace ivra::shell {
class FlutterFlowTimerController;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::study {

class QuizSCWidget;

// The older quiz page's state: the question on screen (1-based), whether it is answered, the
// ten-minute countdown.
class QuizSCModel final : public shell::FlutterFlowModel<QuizSCWidget> {
public:
    // The countdown runs on clock.
    explicit QuizSCModel(const Clock &clock)
        : m_clock(clock)
    {
    }

    static constexpr qint64 kCountdownMs = 600000;
    static constexpr int kMaxPages = 30;

    bool answered = false;
    int questionNumber = 1;
    QPointer<shell::FlutterFlowTimerController> timerController;

    void initState(QWidget *context) override;
    void dispose() override;

    // The number the header shows: the question's own, at most the listed count.
    [[nodiscard]] static int shownNumber(int questionNumber, int listedCount);

private:
    const Clock &m_clock;
};

// The route "quizSC": the older quiz player. Up to four lettered options a question, a popup on
// every answer and hint, 50 points per right answer, a ten-minute countdown and a restart.
class QuizSCWidget final : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString fullQuizzesDetails;
        QList<backend::QuizzQuestionStruct> quizScheme;
    };

    // The points of right answers go to the services' signed-in student; taps are felt with the
    // services' device.
    QuizSCWidget(QWidget *parent, const StudyServices &services, Args args);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services);

    [[nodiscard]] const QuizSCModel &model() const { return *m_model; }
    // The question pages: the first 30 of the scheme.
    [[nodiscard]] QList<backend::QuizzQuestionStruct> pages() const;
    // How many questions the details list; "Next" leaves the quiz from there on.
    [[nodiscard]] int listedCount() const;
    [[nodiscard]] int currentPage() const;
    [[nodiscard]] QString headerText() const;

    QCoro::Task<> tapOption(int option);
    QCoro::Task<> showHint();
    void next();
    void previous();
    void close();
    void restart();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void rebuild();
    void setPage(int page);
    [[nodiscard]] QWidget *buildPage(int page);

    backend::Session &m_session;
    ui::Haptics &m_haptics;
    Args m_args;
    shell::ModelHandle<QuizSCModel> m_model;
    QStackedWidget *m_pages;
    bool m_loaded = false;
};

} // namespace ivra::study
