#pragma once

#include <QList>

class QWidget;

namespace ivra::ui {

// The widgets inside root that Tab stops at, in the window's focus order.
[[nodiscard]] QList<QWidget *> tabStopsWithin(const QWidget *root);

} // namespace ivra::ui
