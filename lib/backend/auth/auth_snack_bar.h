#pragma once

#include <core/error.h>

#include <QPointer>
#include <QString>
#include <QWidget>

namespace ivra::backend {

// The text shown for a failed sign-in.
[[nodiscard]] QString authErrorText(const Error &error);

// Replaces the snack bar on screen near context (the app's messenger when context is gone).
void showAuthSnackBar(const QPointer<QWidget> &context, const QString &text);

} // namespace ivra::backend
