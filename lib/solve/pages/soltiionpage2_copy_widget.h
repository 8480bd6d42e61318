#pragma once

#include <solve/api/solve_services.h>

#include <shell/router/ff_parameters.h>
#include <shell/widgets/model.h>

#include <QWidget>

#include <memory>
#include <optional>

namespace ivra::solve {

class IvraSolutionScreen;
class Soltiionpage2CopyWidget;

class Soltiionpage2CopyModel final : public shell::FlutterFlowModel<Soltiionpage2CopyWidget> { };

// The route "soltiionpage2Copy": a saved solution, opened from the saved list or the home tab;
// no similar-problem offer.
class Soltiionpage2CopyWidget final : public QWidget {
    Q_OBJECT
public:
    struct Args {
        std::optional<QString> questionContent;
        std::optional<QString> title; // accepted, not shown
        std::optional<QString> simpleSolution;
        std::optional<QString> detailedSolution;
    };

    Soltiionpage2CopyWidget(QWidget *parent, SolveServices services, Args args);

    [[nodiscard]] static QWidget *build(const shell::FFParameters &params, SolveServices services);

    // The first given of the detailed solution, the simple one and the question.
    [[nodiscard]] static QString answerOf(const Args &args);
    [[nodiscard]] IvraSolutionScreen *screen() const { return m_screen; }

private:
    shell::ModelHandle<Soltiionpage2CopyModel> m_model;
    IvraSolutionScreen *m_screen;
};

} // namespace ivra::solve
