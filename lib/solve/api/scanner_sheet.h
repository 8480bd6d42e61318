#pragma once

#include <solve/api/solve_services.h>

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::solve {

// Opens the problem scanner over context's page in a sheet of 93 % of the screen's height
// (no drag, transparent, lifted by the keyboard), solving with services; completes when it closes.
QCoro::Task<> showScannerSheet(QWidget *context, SolveServices services);

} // namespace ivra::solve
