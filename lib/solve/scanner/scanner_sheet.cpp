#include <solve/api/scanner_sheet.h>

#include "scannerivraai_widget.h"

#include <ui/overlay/sheets.h>

namespace ivra::solve {

QCoro::Task<> showScannerSheet(QWidget *context, SolveServices services)
{
    ui::SheetOptions options;
    options.heightFraction = 0.93;
    options.scrollControlled = true;
    options.enableDrag = false;
    options.backgroundColor = Qt::transparent;
    // Named: GCC 12 destroys co_await temporaries twice.
    const ui::WidgetBuilder builder = [services] { return new ScannerivraaiWidget(services); };
    co_await ui::showModalBottomSheet(context, builder, options);
}

} // namespace ivra::solve
