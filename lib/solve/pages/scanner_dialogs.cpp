#include "scanner_dialogs.h"

#include "cropalertdraft_widget.h"
#include "expainer_widget.h"
#include "ivraaimodels_widget.h"

#include <ui/overlay/dialogs.h>

namespace ivra::solve {

namespace {

template <typename W> QCoro::Task<> showHelpDialog(QWidget *context)
{
    const ui::WidgetBuilder builder = [] { return new W; };
    co_await ui::showDialog(context, builder);
}

} // namespace

QCoro::Task<> showModelsDialog(QWidget *context)
{
    return showHelpDialog<IvraaimodelsWidget>(context);
}

QCoro::Task<> showCropTipsDialog(QWidget *context)
{
    return showHelpDialog<CropalertdraftWidget>(context);
}

QCoro::Task<> showExplainerDialog(QWidget *context)
{
    return showHelpDialog<ExpainerWidget>(context);
}

} // namespace ivra::solve
