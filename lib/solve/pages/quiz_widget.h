#pragma once

#include <solve/api/solve_services.h>

#include <backend/app_handle.h>
#include <base/uploaded_file.h>
#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>
#include <solve/api/solve_services.h>

#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

class IvraPracticeScreen;
class QuizWidget;

class QuizModel final : public shell::FlutterFlowModel<QuizWidget> { };

// The route "quiz": a similar problem to practise on, with the way to its worked solution.
class QuizWidget final : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString quiz; // the practice problem
        std::optional<base::FFUploadedFile> qImage; // accepted, not shown
        QString qManual; // accepted, not shown
    };

    // The worked solution comes from app's functions; haptics feels the thinking screen's steps
    // (nullptr: not felt).
    QuizWidget(QWidget *parent, backend::AppHandle app, Args args, ui::Haptics *haptics);

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, SolveServices services);

    [[nodiscard]] IvraPracticeScreen *screen() const { return m_screen; }
    // Asks the server to solve the practice problem under the thinking screen, then opens the
    // solution on "detailedquiz"; no answer shows the failure toast.
    QCoro::Task<> showSolution();

private:
    Args m_args;
    backend::AppHandle m_app;
    ui::Haptics *m_haptics;
    shell::ModelHandle<QuizModel> m_model;
    IvraPracticeScreen *m_screen;
};

} // namespace ivra::solve
