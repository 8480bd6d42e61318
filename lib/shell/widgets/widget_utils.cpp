/*
 * Names a widget after its walkthrough key and returns it, null included, for chaining.
 */
#include "widget_utils.h"

#include <QWidget>

namespace ivra::shell {

QWidget *addWalkthrough(QWidget *widget, const QString &key, const QObject *walkthroughController)
{
    if (widget && walkthroughController)
        widget->setObjectName(key);
    return widget;
}

} // namespace ivra::shell
