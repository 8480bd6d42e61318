#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace ivra::test {

// A glow or shadow a widget paints itself that does not show whole: the widget's edge or one on
// the way up cuts it where no scrolling or window edge explains the cut.
struct ShadowCut {
    QString box; // the painting widget's class and object name
    QString by; // the widget whose edge cuts it
    QString sides; // the sides of what shows whose glow is cut ("left bottom")
    QRect cut; // the bounding box of what is lost, in the painting widget's coordinates
    int step; // the levels of brightness the page drops by where the glow ends short
};

// What each container under root (into the pages of scaled hosts too) paints for the boxes it holds
// (kit::HeldShadows), each checked as its container's glow (findGlowCuts): what of it reaches past a
// container that passes it on, what holds that checks. A box that paints past itself
// (kit::Casting) and that nothing holds, that paints further than it says it casts, or whose soft
// ink (a shadow, not a face) reaches a side it casts nothing past, is cut at its own edge.
[[nodiscard]] QList<ShadowCut> findShadowCuts(QWidget *root);

// A glow widget paints itself around what it draws, reach being all its paint covers (its
// coordinates): where its own edge or one on the way up cuts it. What a scroll area's viewport
// cuts is lost only outside its content (the rest scrolls into view), what lies past the window's
// or a scaled page's edge is off screen, and what lies under an opaque widget stacked over it is
// hidden anyway. A cut is weighed by the step the glow's last shown pixels leave against the page
// past them: one too faint to see is left out.
[[nodiscard]] QList<ShadowCut> findGlowCuts(QWidget *widget, const QRect &reach);

[[nodiscard]] QString describe(const ShadowCut &cut);

} // namespace ivra::test
