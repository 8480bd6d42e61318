#pragma once

#include <QMarginsF>
#include <QMetaType>
#include <QSizeF>

namespace ivra::ui {

// What a subtree believes about its screen, in logical pixels.
struct MediaQueryData {
    QSizeF size {};
    QMarginsF padding {}; // parts covered by system UI (safe area); zero on desktop
    QMarginsF viewPadding {}; // like padding, but not reduced by the keyboard
    QMarginsF viewInsets {}; // parts covered by the on-screen keyboard
    double textScale = 1.0;

    // Everything shrunk by zoom, as seen by a subtree that is drawn zoom times larger.
    [[nodiscard]] MediaQueryData scaledDown(double zoom) const;

    friend bool operator==(const MediaQueryData &, const MediaQueryData &) = default;
};

} // namespace ivra::ui

Q_DECLARE_METATYPE(ivra::ui::MediaQueryData)
