#pragma once

#include "box_decoration.h"

#include <QWidget>

namespace ivra::kit {

class HeldShadows;

// A rounded box that paints its fill (if its decoration has one) and what paintFace adds over it.
// Its shadow lies past it and under it: what holds it paints that (castOn). What the boxes inside
// it cast (a glowing button) it paints over its face, and passes on what reaches past it.
class ShadowBox : public QWidget {
public:
    ShadowBox(QWidget *parent, const BoxDecoration &decoration);

    // Has holder paint its shadow, under every box holder holds, and what reaches past it of what
    // its own boxes cast.
    void castOn(HeldShadows &holder);
    [[nodiscard]] HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override;
    virtual void paintFace(QPainter & /*painter*/, const QRectF & /*box*/) { }

private:
    BoxDecoration m_decoration;
    HeldShadows *m_shadows;
};

} // namespace ivra::kit
