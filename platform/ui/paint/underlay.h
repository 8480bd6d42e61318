#pragma once

#include "companion.h"

#include <QMargins>

#include <vector>

namespace ivra::ui {

// Paints behind a widget and around it (shadows, glows) from a sibling directly below it, so the
// widget itself paints as usual. reach is how far the painting goes past each side.
class Underlay : public Companion {
    Q_OBJECT
public:
    // The underlays of target, bottom first.
    [[nodiscard]] static std::vector<Underlay *> of(const QWidget *target);
    // Where it paints for a target at targetGeometry (parent coordinates).
    [[nodiscard]] QRect areaFor(const QRect &targetGeometry) const { return targetGeometry.marginsAdded(m_reach); }

protected:
    Underlay(QWidget *target, QMargins reach);

    void setReach(QMargins reach);
    // targetRect is the target's rectangle in this widget's coordinates.
    virtual void paintUnder(QPainter &painter, const QRectF &targetRect) = 0;

    [[nodiscard]] QRect placeFor(const QRect &targetGeometry) const override { return areaFor(targetGeometry); }
    void paintEvent(QPaintEvent *event) final;

private:
    QMargins m_reach;
};

} // namespace ivra::ui
