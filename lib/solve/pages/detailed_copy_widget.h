#pragma once

#include "steps_page.h"

#include <solve/api/solve_services.h>

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>

#include <QWidget>

#include <memory>

namespace ivra::solve {

class IvraStepsScreen;
class DetailedCopyWidget;

class DetailedCopyModel final : public shell::FlutterFlowModel<DetailedCopyWidget> { };

// The route "detailedCopy" (its "detailed2" is accepted and not read): every step of a solution, translated from the
// start when the solution page showed a translation.
class DetailedCopyWidget final : public QWidget {
    Q_OBJECT
public:
    DetailedCopyWidget(QWidget *parent, SolveServices services, StepsPageArgs args);

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, SolveServices services);

    [[nodiscard]] IvraStepsScreen *screen() const { return m_screen; }

private:
    shell::ModelHandle<DetailedCopyModel> m_model;
    IvraStepsScreen *m_screen;
};

} // namespace ivra::solve
