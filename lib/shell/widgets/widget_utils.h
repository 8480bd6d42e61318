#pragma once

#include <QString>

class QObject;
class QWidget;

namespace ivra::shell {

// With a walkthrough running, names the widget by key so the walkthrough can point at it;
// without one the widget is left as it is. Returns the widget.
QWidget *addWalkthrough(QWidget *widget, const QString &key, const QObject *walkthroughController);

} // namespace ivra::shell
