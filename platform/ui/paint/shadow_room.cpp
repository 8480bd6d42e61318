/*
 * Keeps yes-or-no marks on widgets as dynamic properties and answers from them, so a widget of any
 * class can be marked without a special base. A widget never marked has no such property, which
 * reads as false.
 */
#include "shadow_room.h"

#include "picture_run.h"

#include <QAbstractScrollArea>
#include <QVariant>
#include <QWidget>

namespace ivra::ui {

namespace {

constexpr const char *kPaintsBackground = "ivraPaintsBackground";
constexpr const char *kHoldsFromAbove = "ivraHoldsPaintsFromAbove";

bool isViewport(const QWidget *widget)
{
    const auto *area = qobject_cast<const QAbstractScrollArea *>(widget->parentWidget());
    // A viewport's parent is the scroll area itself; another child of the area fails the
    // comparison, and a widget without a parent gives false.
    return area && area->viewport() == widget;
}

} // namespace

void markPaintsBackground(QWidget *widget)
{
    widget->setProperty(kPaintsBackground, true);
}

bool paintsBackground(const QWidget *widget)
{
    return widget->property(kPaintsBackground).toBool() || PictureRun::isOpaque(widget)
        || widget->testAttribute(Qt::WA_StyledBackground);
}

bool letsShadowsThrough(const QWidget *widget)
{
    return !isViewport(widget) && !paintsBackground(widget);
}

void holdPaintsFromAbove(QWidget *widget)
{
    widget->setProperty(kHoldsFromAbove, true);
}

bool holdsPaintsFromAbove(const QWidget *widget)
{
    return widget->property(kHoldsFromAbove).toBool();
}

} // namespace ivra::ui
