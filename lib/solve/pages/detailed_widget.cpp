#include "detailed_widget.h"

namespace ivra::solve {

DetailedWidget::DetailedWidget(QWidget *parent, SolveServices services, StepsPageArgs args)
    : QWidget(parent)
    , m_model(shell::createModel<DetailedModel>(this))
    , m_screen(addStepsScreen(this, services, args))
{
}

QWidget *DetailedWidget::build(const shell::FFParameters &params, SolveServices services)
{
    return new DetailedWidget(nullptr, services, stepsPageArgs(params));
}

} // namespace ivra::solve
