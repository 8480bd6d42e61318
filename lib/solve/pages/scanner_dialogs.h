#pragma once

#include <qcoro/qcorotask.h>

class QWidget;

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The scanner's three help dialogs, each centred over context's navigator and closed with its
// own button (or a tap outside), whose tap haptics feels (nullptr: not felt). The tasks end when
// the dialog has closed; callers need not await them.
QCoro::Task<> showModelsDialog(QWidget *context, ui::Haptics *haptics);
QCoro::Task<> showCropTipsDialog(QWidget *context, ui::Haptics *haptics);
QCoro::Task<> showExplainerDialog(QWidget *context, ui::Haptics *haptics);

} // namespace ivra::solve
