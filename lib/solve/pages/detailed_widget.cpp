#include "detailed_widget.h"

namespace ivra::solve {

DetailedWidget::DetailedWidget(QWidget *parent, StepsPageArgs args)
    : QWidget(parent)
    , m_model(shell::createModel<DetailedModel>(this))
    , m_screen(addStepsScreen(this, args))
{
}

QWidget *DetailedWidget::build(const shell::FFParameters &params)
{
    return new DetailedWidget(nullptr, stepsPageArgs(params));
}

} // namespace ivra::solve
