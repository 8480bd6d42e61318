#pragma once

#include <QList>
#include <QRect>
#include <QString>

class QWidget;

namespace ivra::test {

// A box shadow, or a glow a widget paints itself, that does not show whole: a widget on the way
// from its host up cuts it where no scrolling or window edge explains the cut.
struct ShadowCut {
    QString box; // the shadowed or glowing widget's class and object name
    QString by; // the widget whose edge cuts it
    QString sides; // the box's sides whose shadow is cut ("left bottom")
    QRect cut; // the bounding box of what is lost, in the host's coordinates (a glow's: the widget's)
    int step; // the levels of brightness the page drops by where the shadow ends short
    bool glow = false; // painted by the widget itself
};

// Every kit shadow of a visible box under root (into the pages of scaled hosts too), checked
// against the widgets that clip its host's paint (and its spill host's, past the host). What a
// scroll area's viewport cuts is lost only outside its content (the rest scrolls into view), and
// what lies past the window's or a scaled page's edge is off screen. A cut is weighed against the
// page as painted: one that leaves a step too faint to see on what lies under it is left out. A
// widget that paints a shadow it is neither the host nor the spill host of shows it twice, ending
// at its edges: a cut by that widget.
// The shadows a container paints for the boxes it holds (kit::HeldShadows) are checked as its
// glows (findGlowCuts).
[[nodiscard]] QList<ShadowCut> findShadowCuts(QWidget *root);

// A glow widget paints itself around what it draws, reach being all its paint covers (its
// coordinates): where its own edge or one on the way up cuts it, weighed as a shadow's cut is,
// by the step the glow's last shown pixels leave against the page past them.
[[nodiscard]] QList<ShadowCut> findGlowCuts(QWidget *widget, const QRect &reach);

[[nodiscard]] QString describe(const ShadowCut &cut);

} // namespace ivra::test
