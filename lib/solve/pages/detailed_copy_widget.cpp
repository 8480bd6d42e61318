#include "detailed_copy_widget.h"

namespace ivra::solve {

DetailedCopyWidget::DetailedCopyWidget(QWidget *parent, SolveServices services, StepsPageArgs args)
    : QWidget(parent)
    , m_model(shell::createModel<DetailedCopyModel>(this))
    , m_screen(addStepsScreen(this, services, args))
{
}

QWidget *DetailedCopyWidget::build(const shell::FFParameters &params, SolveServices services)
{
    return new DetailedCopyWidget(nullptr, services, stepsPageArgs(params));
}

} // namespace ivra::solve
