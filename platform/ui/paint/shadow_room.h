#pragma once

class QWidget;

namespace ivra::ui {

// A widget that paints a background of its own in its paint (a card's face, a pill, a sheet) says
// so. Until a widget says so, or fills a background through Qt (autoFillBackground,
// WA_OpaquePaintEvent, a style sheet's WA_StyledBackground), it lets the shadows and reaching
// pictures of what it holds reach past its edges, to be painted under it by an ancestor with
// room; one with a background cuts them at its edges instead, as what it paints would hide them.
// A scroll area's viewport never lets them through: it cuts what scrolls out of it.
void markPaintsBackground(QWidget *widget);
[[nodiscard]] bool paintsBackground(const QWidget *widget);
[[nodiscard]] bool letsShadowsThrough(const QWidget *widget);

// A widget under its later siblings (a page's gradient, a see-through room under a floating
// widget) paints, over its own paint, what they need painted past their edges where their parent
// would paint it hidden under a background or too low. Only a widget that repaints through its
// paint events can.
void holdPaintsFromAbove(QWidget *widget);
[[nodiscard]] bool holdsPaintsFromAbove(const QWidget *widget);

} // namespace ivra::ui
