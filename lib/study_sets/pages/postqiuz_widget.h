#pragma once

#include <study_sets/quiz_result.h>
#include <study_sets/study_services.h>

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>

#include <QWidget>

namespace ivra::kit {
class IvraScrollArea;
} // namespace ivra::kit

namespace ivra::ui {
class AnimationController;
}

namespace ivra::study {

class PostqiuzWidget;

// The tier flags, fixed when the page is set up.
class PostqiuzModel final : public shell::FlutterFlowModel<PostqiuzWidget> {
public:
    bool great = false;
    bool good = false;
};

// The route "postqiuz": the quiz's result as a filling ring, a headline and message by score
// tier, the count of right answers, back home or back to the answers; good and great scores
// celebrate with confetti and a review request.
class PostqiuzWidget final : public QWidget {
    Q_OBJECT
public:
    // prefs keeps when the store review was last asked for.
    PostqiuzWidget(QWidget *parent, const StudyServices &services, QuizResult result);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services);

    [[nodiscard]] const QuizResult &result() const { return m_result; }
    [[nodiscard]] const PostqiuzModel &model() const { return *m_model; }
    [[nodiscard]] ui::AnimationController *confetti() const { return m_confetti; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void celebrate();

    StudyServices m_services;
    QuizResult m_result;
    shell::ModelHandle<PostqiuzModel> m_model;
    ui::AnimationController *m_confetti;
    QWidget *m_backdrop;
    QWidget *m_content;
    kit::IvraScrollArea *m_scroll;
    QWidget *m_confettiLayer;
    bool m_shown = false;
};

} // namespace ivra::study
