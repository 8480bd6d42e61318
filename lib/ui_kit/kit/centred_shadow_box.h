#pragma once

#include "box_decoration.h"

#include <QWidget>

namespace ivra::kit {

// A box that casts its own shadow where whoever places it centres it (a dialog's layer): it keeps
// the shadow's reach as room the same on opposite sides and lays its box out centred in itself
// at boxHint(); what of the room the space it is given lacks is left out, not the box. Its
// contents margins are the room, so its layout lays out the box. It paints as a ShadowBox does:
// the shadow, the fill (if the decoration has one), then paintFace. A press or wheel in the room
// reaches what lies under it.
class CentredShadowBox : public QWidget {
public:
    CentredShadowBox(QWidget *parent, const BoxDecoration &decoration);

    // Its box and room.
    [[nodiscard]] QSize sizeHint() const override;
    // Its box's height for its own width, and the room.
    [[nodiscard]] int heightForWidth(int width) const override;
    // Where its box lies in it.
    [[nodiscard]] QRect box() const { return contentsRect(); }

protected:
    [[nodiscard]] virtual QSize boxHint() const = 0;
    virtual void paintFace(QPainter & /*painter*/, const QRectF & /*box*/) { }
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    BoxDecoration m_decoration;
    QMargins m_room;
};

} // namespace ivra::kit
