/*
 * Reads and writes the direction held by QGuiApplication, so no copy is kept here.
 */
#include "app_direction.h"

#include <QGuiApplication>

namespace ivra::ui {

void setAppDirection(Qt::LayoutDirection direction)
{
    QGuiApplication::setLayoutDirection(direction);
}

Qt::LayoutDirection appDirection()
{
    return QGuiApplication::layoutDirection();
}

} // namespace ivra::ui
