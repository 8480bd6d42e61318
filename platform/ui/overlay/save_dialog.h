#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::ui {

// The chosen path, or empty when the dialog was cancelled; opens in the documents folder.
[[nodiscard]] QCoro::Task<QString> askSavePathInDialog(QString suggestedName);

// Makes the desktop share sheet ask where to save through askSavePathInDialog.
void installSaveDialog();

} // namespace ivra::ui
