#pragma once

#include <shell/router/ff_parameters.h>
#include <solve/api/solve_services.h>

#include <QString>

class QWidget;

namespace ivra::base {
class FFAppState;
}

namespace ivra::solve {

class IvraStepsScreen;

// What the routes "detailed" and "detailedCopy" receive.
struct StepsPageArgs {
    QString detailed;
    QString translatedDetailed;
    QString translatedContent;
    bool translated = false;
};

// Read from the route's query; an absent "detailed" is two spaces, as the route table says.
[[nodiscard]] StepsPageArgs stepsPageArgs(const shell::FFParameters &params);

// The steps screen of those routes, filling page: shown translated from the start when the
// solution page had a translation on (the final answer is left out then), with back and ask.
IvraStepsScreen *addStepsScreen(QWidget *page, const SolveServices &services, const StepsPageArgs &args);

} // namespace ivra::solve
