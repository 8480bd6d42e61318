#pragma once

#include <study_sets/study_services.h>

#include <shell/router/ff_parameters.h>

#include <QWidget>

namespace ivra::study {

class IvraQuizPlayer;

// The route shells of the quiz player; they only build it and keep no state of their own.
// "quiz1": the quiz from its query, with points; close goes to the library tab.
class Quiz1Widget final : public QWidget {
    Q_OBJECT
public:
    Quiz1Widget(const shell::FFParameters &params, StudyServices services);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services)
    {
        return new Quiz1Widget(params, services);
    }
    [[nodiscard]] IvraQuizPlayer *player() const { return m_player; }

private:
    IvraQuizPlayer *m_player;
};

// "quiz1Backend": a saved quiz, without points; close goes back.
class Quiz1BackendWidget final : public QWidget {
    Q_OBJECT
public:
    Quiz1BackendWidget(const shell::FFParameters &params, StudyServices services);
    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, StudyServices services)
    {
        return new Quiz1BackendWidget(params, services);
    }
    [[nodiscard]] IvraQuizPlayer *player() const { return m_player; }

private:
    IvraQuizPlayer *m_player;
};

} // namespace ivra::study
