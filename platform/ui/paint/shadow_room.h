#pragma once

class QWidget;

namespace ivra::ui {

// A container that paints nothing of its own lets the shadows and reaching pictures of what it
// holds reach past its edges, to be painted by an ancestor with room. A plain widget that fills
// no background is such a container without being told; one of another class that paints nothing
// (a column, a frame that only holds its child) says so. A scroll area's viewport never is: it
// cuts what scrolls out of it.
void letShadowsThrough(QWidget *container);
[[nodiscard]] bool letsShadowsThrough(const QWidget *widget);

// An opaque background that lies under its later siblings (a page's gradient) paints, over its own
// paint, what they need painted past their edges where their parent would paint it under the
// background. Only a background that repaints through its paint events can.
void holdPaintsFromAbove(QWidget *background);
[[nodiscard]] bool holdsPaintsFromAbove(const QWidget *widget);

} // namespace ivra::ui
