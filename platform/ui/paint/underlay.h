#pragma once

#include "companion.h"

#include <QMargins>

#include <vector>

namespace ivra::ui {

// Paints behind a widget and around it (shadows, glows) from a sibling directly below it, so the
// widget itself paints as usual. reach is how far the painting goes past each side.
//
// When that area does not fit in the widget's parent, the underlay lives in the nearest ancestor
// with room, directly below the ancestor's child that holds the widget. It climbs only through
// plain layout containers (bare QWidgets, or those let through, that paint nothing) and stops below a widget whose
// stage is at work (so the glow fades or moves with it), a scroll area's viewport and a window.
class Underlay : public Companion {
    Q_OBJECT
public:
    ~Underlay() override;

    // The underlays of target, bottom first.
    [[nodiscard]] static std::vector<Underlay *> of(const QWidget *target);
    // Where it paints for a target at targetGeometry (the target's parent's coordinates).
    [[nodiscard]] QRect areaFor(const QRect &targetGeometry) const { return targetGeometry.marginsAdded(m_reach); }
    // Lets underlays climb through container, a QWidget subclass that paints nothing, as through
    // a bare QWidget.
    static void letThrough(QWidget *container);
    // Places again the underlays of widgets inside root, whose stage started or stopped.
    static void placeAgainInside(const QWidget *root);
    // Where something painting over area (home's coordinates) around a child of home lives.
    [[nodiscard]] static QWidget *roomFor(QWidget *home, QRect area);

protected:
    Underlay(QWidget *target, QMargins reach);

    void setReach(QMargins reach);
    // targetRect is the target's rectangle in this widget's coordinates.
    virtual void paintUnder(QPainter &painter, const QRectF &targetRect) = 0;

    [[nodiscard]] QRect placeFor(const QRect &targetGeometry) const override { return areaFor(targetGeometry); }
    [[nodiscard]] QWidget *hostFor(QWidget *home) const override;
    void paintEvent(QPaintEvent *event) final;

private:
    QMargins m_reach;
    const QWidget *m_key; // the target as registered, also while it is being destroyed
};

} // namespace ivra::ui
