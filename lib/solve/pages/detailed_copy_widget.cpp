#include "detailed_copy_widget.h"

namespace ivra::solve {

DetailedCopyWidget::DetailedCopyWidget(QWidget *parent, StepsPageArgs args)
    : QWidget(parent)
    , m_model(shell::createModel<DetailedCopyModel>(this))
    , m_screen(addStepsScreen(this, args))
{
}

QWidget *DetailedCopyWidget::build(const shell::FFParameters &params)
{
    return new DetailedCopyWidget(nullptr, stepsPageArgs(params));
}

} // namespace ivra::solve
