#pragma once

#include <QString>

class QWidget;

namespace ivra::kit {

struct IvraToastStyle {
    double textSize = 15;
    int textWeight = 700;
    int radius = 14;
    int durationMs = 4000;
};

// Tells the student about a success (green) or failure (red) in a floating snack bar that
// replaces the one on screen at once. Nothing happens when context's window has no messenger.
void ivraToast(const QWidget *context, const QString &message, bool error = false);
// The same, kept until the student closes it with its close button or another message replaces it.
void ivraLastingToast(const QWidget *context, const QString &message, bool error = false);

} // namespace ivra::kit
