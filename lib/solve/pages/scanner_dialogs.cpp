/*
 * Opens the scanner's help dialogs: each public function only picks the widget type, and one
 * shared coroutine shows it and waits for the dialog to close.
 */
#include "scanner_dialogs.h"

#include "cropalertdraft_widget.h"
#include "expainer_widget.h"
#include "ivraaimodels_widget.h"

#include <ui/overlay/dialogs.h>

namespace ivra::solve {

namespace {

template <typename W> QCoro::Task<> showHelpDialog(QWidget *context, ui::Haptics *haptics)
{
    // The builder lives in the coroutine's frame and so lasts until the dialog has closed. W must
    // be constructible from haptics alone.
    const ui::WidgetBuilder builder = [haptics] { return new W(haptics); };
    co_await ui::showDialog(context, builder);
}

} // namespace

QCoro::Task<> showModelsDialog(QWidget *context, ui::Haptics *haptics)
{
    return showHelpDialog<IvraaimodelsWidget>(context, haptics);
}

QCoro::Task<> showCropTipsDialog(QWidget *context, ui::Haptics *haptics)
{
    return showHelpDialog<CropalertdraftWidget>(context, haptics);
}

QCoro::Task<> showExplainerDialog(QWidget *context, ui::Haptics *haptics)
{
    return showHelpDialog<ExpainerWidget>(context, haptics);
}

} // namespace ivra::solve
