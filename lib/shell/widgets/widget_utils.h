#pragma once

#include <core/error.h>

#include <QRect>
#include <QString>

#include <optional>

class QLineEdit;
class QObject;
class QWidget;

namespace ivra::shell {

// The widget's rectangle on the screen, to anchor a share sheet; absent for no widget or one
// not laid out and shown.
[[nodiscard]] std::optional<QRect> getWidgetBoundingBox(const QWidget *widget);

// Asks the platform to open the address. A failure reads "Could not launch <url>: <cause>".
[[nodiscard]] Result<void> launchURL(const QString &url);

// With a walkthrough running, names the widget by key so the walkthrough can point at it;
// without one the widget is left as it is. Returns the widget.
QWidget *addWalkthrough(QWidget *widget, const QString &key, const QObject *walkthroughController);

// The field's text, or the empty text when there is no field.
[[nodiscard]] QString text(const QLineEdit *controller);

} // namespace ivra::shell
