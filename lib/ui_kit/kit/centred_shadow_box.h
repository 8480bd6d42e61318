#pragma once

#include "box_decoration.h"

#include <QWidget>

#include <vector>

namespace ivra::kit {

// A box that casts its own shadow where whoever places it centres it (a dialog's layer): it keeps
// the shadow's reach as room the same on opposite sides and lays its box out centred in itself
// at boxHint(); what of the room the space it is given lacks is left out, not the box. Its
// contents margins are the room, so its layout lays out the box. A press or wheel in the room
// reaches what lies under it.
class CentredShadowBox : public QWidget {
public:
    CentredShadowBox(QWidget *parent, std::vector<BoxShadow> shadows, double radius);

    // Its box and room.
    [[nodiscard]] QSize sizeHint() const override;
    // Its box's height for its own width, and the room.
    [[nodiscard]] int heightForWidth(int width) const override;
    // Where its box lies in it.
    [[nodiscard]] QRect box() const { return contentsRect(); }

protected:
    [[nodiscard]] virtual QSize boxHint() const = 0;
    // Paints the shadow around its box; first in the paint event.
    void paintShadow(QPainter &painter) const;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    std::vector<BoxShadow> m_shadows;
    double m_radius;
    QMargins m_room;
};

} // namespace ivra::kit
