#pragma once

#include "colors.h"

#include <QColor>
#include <QScrollArea>

class QAbstractScrollArea;

namespace ivra::kit {

// The kit's scroll bar: a thin rounded handle with no arrows and no groove, over the page's own
// background.
struct IvraScrollBarStyle {
    int extent = 8; // the bar's width (a horizontal bar's height)
    double handleWidth = 4;
    int minHandle = 36;
    QColor handle;
    QColor handleActive; // hovered or dragged
};

inline const IvraScrollBarStyle kScrollBarOnDark
    = { .handle = withAlpha(Qt::white, 0.28), .handleActive = withAlpha(Qt::white, 0.5) };
inline const IvraScrollBarStyle kScrollBarOnLight
    = { .handle = withAlpha(kNavy, 0.22), .handleActive = withAlpha(kNavy, 0.42) };

// Gives a scroll area (a list, a text box) the kit's scroll bars: done once here, so no page
// shows the platform's grey bar with arrow buttons.
void useKitScrollBars(QAbstractScrollArea *area, const IvraScrollBarStyle &st = kScrollBarOnDark);

// The scroll area every scrolling page uses: frameless and see-through (the page's backdrop
// shows behind its content), vertical only, with the kit's scroll bar.
class IvraScrollArea final : public QScrollArea {
    Q_OBJECT
public:
    explicit IvraScrollArea(QWidget *parent, const IvraScrollBarStyle &st = kScrollBarOnDark);

    // Takes ownership of content, which takes the area's width and keeps its background clear.
    void setContent(QWidget *content);
    // Scrolls down to offset now or, for content not laid out yet, as soon as it is tall enough;
    // a scroll of the student's own before then wins. A page built again keeps its place so.
    void scrollWhenLaidOut(int offset);
};

} // namespace ivra::kit
