#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::solve {

// Opens the problem scanner over context's page in a sheet of 93 % of the screen's height
// (no drag, transparent, lifted by the keyboard); completes when it closes.
QCoro::Task<> showScannerSheet(QWidget *context);

} // namespace ivra::solve
