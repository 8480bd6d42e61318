#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::solve {

// The scanner's three help dialogs, each centred over context's navigator and closed with its
// own button (or a tap outside). The tasks end when the dialog has closed; callers need not
// await them.
QCoro::Task<> showModelsDialog(QWidget *context);
QCoro::Task<> showCropTipsDialog(QWidget *context);
QCoro::Task<> showExplainerDialog(QWidget *context);

} // namespace ivra::solve
