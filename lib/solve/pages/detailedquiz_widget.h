#pragma once

#include <solve/api/solve_services.h>

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>

#include <QWidget>

#include <memory>

namespace ivra::solve {

class IvraStepsScreen;
class DetailedquizWidget;

class DetailedquizModel final : public shell::FlutterFlowModel<DetailedquizWidget> { };

// The route "detailedquiz": the worked solution of a practice problem, shown as it came (not
// read for labels) under the problem.
class DetailedquizWidget final : public QWidget {
    Q_OBJECT
public:
    struct Args {
        QString detailed; // the practice problem
        QString detailed2; // its solution
    };

    DetailedquizWidget(QWidget *parent, SolveServices services, Args args);

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, SolveServices services);

    [[nodiscard]] IvraStepsScreen *screen() const { return m_screen; }

private:
    shell::ModelHandle<DetailedquizModel> m_model;
    IvraStepsScreen *m_screen;
};

} // namespace ivra::solve
