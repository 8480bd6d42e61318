#include "shadow_room.h"

#include <QVariant>
#include <QWidget>

namespace ivra::ui {

namespace {
constexpr const char *kLetsThrough = "ivraShadowsPass";
} // namespace

void letShadowsThrough(QWidget *container)
{
    container->setProperty(kLetsThrough, true);
}

bool letsShadowsThrough(const QWidget *widget)
{
    return widget->property(kLetsThrough).toBool();
}

} // namespace ivra::ui
