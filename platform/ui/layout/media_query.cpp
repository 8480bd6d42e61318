/*
 * Finds the screen size for a widget by walking up its visual parents; overrides live as a dynamic
 * property on the widgets themselves.
 */
#include "media_query.h"

#include "visual_parent.h"

#include <QVariant>
#include <QWidget>

namespace ivra::ui {

namespace {
constexpr char kOverride[] = "ivraMediaQuery";
} // namespace

// A size of 400 by 800 at zoom 2 gives 200 by 400; zoom must not be 0.
MediaQueryData MediaQueryData::scaledDown(double zoom) const
{
    return { size / zoom };
}

MediaQueryData MediaQuery::of(const QWidget *widget)
{
    const QWidget *root = widget;
    for (const QWidget *w = widget; w; w = visualParent(w)) {
        const QVariant data = w->property(kOverride);
        if (data.isValid())
            return data.value<MediaQueryData>();
        // Ends as the outermost widget, whose size is the fallback.
        root = w;
    }
    MediaQueryData data;
    if (root)
        data.size = QSizeF(root->size());
    return data;
}

void MediaQuery::setOverride(QWidget *widget, const MediaQueryData &data)
{
    widget->setProperty(kOverride, QVariant::fromValue(data));
}

void MediaQuery::clearOverride(QWidget *widget)
{
    // Setting an invalid QVariant removes a dynamic property.
    widget->setProperty(kOverride, QVariant());
}

bool MediaQuery::hasOverride(const QWidget *widget)
{
    return widget->property(kOverride).isValid();
}

} // namespace ivra::ui
