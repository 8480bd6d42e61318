#pragma once

#include "media_query_data.h"

class QWidget;

namespace ivra::ui {

// The screen a widget lays itself out for: the nearest override on it or the widgets it is
// shown inside, else the size of its window. Wrappers that give a subtree a
// different screen (wide-screen framing) set the override before resizing the subtree, so the
// subtree's resize handling already reads the new data.
class MediaQuery {
public:
    [[nodiscard]] static MediaQueryData of(const QWidget *widget);
    static void setOverride(QWidget *widget, const MediaQueryData &data);
    static void clearOverride(QWidget *widget);
    [[nodiscard]] static bool hasOverride(const QWidget *widget);
};

} // namespace ivra::ui
