#pragma once

#include <QMetaType>
#include <QSizeF>

namespace ivra::ui {

// What a subtree believes about its screen, in logical pixels.
struct MediaQueryData {
    QSizeF size {};

    // The size shrunk by zoom, as seen by a subtree that is drawn zoom times larger.
    [[nodiscard]] MediaQueryData scaledDown(double zoom) const;

    friend bool operator==(const MediaQueryData &, const MediaQueryData &) = default;
};

} // namespace ivra::ui

Q_DECLARE_METATYPE(ivra::ui::MediaQueryData)
