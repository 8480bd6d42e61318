#pragma once

#include "box_decoration.h"

#include <QWidget>

namespace ivra::kit {

class HeldShadows;

// A box that casts its own shadow where a dialog's layer centres it (a dialog's frame, the create
// menu), at boxHint(): it paints its fill (if its decoration has one), then paintFace, and the
// layer paints its shadow over the barrier (castOnLayer).
class CentredShadowBox : public QWidget {
public:
    CentredShadowBox(QWidget *parent, const BoxDecoration &decoration);

    [[nodiscard]] QSize sizeHint() const override { return boxHint(); }
    // Its one height, whatever its width.
    [[nodiscard]] int heightForWidth(int) const override { return boxHint().height(); }

protected:
    [[nodiscard]] virtual QSize boxHint() const = 0;
    // Puts on layer (what the layer holds) what it casts past itself besides its shadow.
    virtual void castPast(HeldShadows & /*layer*/) { }
    virtual void paintFace(QPainter & /*painter*/, const QRectF & /*box*/) { }
    void paintEvent(QPaintEvent *event) override;

private:
    BoxDecoration m_decoration;
};

} // namespace ivra::kit
