#include "shadow_room.h"

#include "picture_run.h"

#include <QAbstractScrollArea>
#include <QVariant>
#include <QWidget>

#include <typeinfo>

namespace ivra::ui {

namespace {

constexpr const char *kLetsThrough = "ivraShadowsPass";
constexpr const char *kHoldsFromAbove = "ivraHoldsPaintsFromAbove";

bool isViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    return area && area->viewport() == widget;
}

// QWidget's own paint draws nothing unless a background is asked for; a class of its own may
// paint, and one without Q_OBJECT shares QWidget's meta-object, so the exact type decides.
bool isPlainContainer(const QWidget *widget)
{
    return typeid(*widget) == typeid(QWidget) && !PictureRun::isOpaque(widget)
        && !widget->testAttribute(Qt::WA_StyledBackground);
}

} // namespace

void letShadowsThrough(QWidget *container)
{
    container->setProperty(kLetsThrough, true);
}

bool letsShadowsThrough(const QWidget *widget)
{
    if (isViewport(widget))
        return false;
    return widget->property(kLetsThrough).toBool() || isPlainContainer(widget);
}

void holdPaintsFromAbove(QWidget *background)
{
    background->setProperty(kHoldsFromAbove, true);
}

bool holdsPaintsFromAbove(const QWidget *widget)
{
    return widget->property(kHoldsFromAbove).toBool();
}

} // namespace ivra::ui
