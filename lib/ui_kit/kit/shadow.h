#pragma once

#include "box_decoration.h"

#include <QObject>

#include <vector>

class QPainter;

namespace ivra::kit {

// A box shadow or glow of a widget's rounded rectangle, painted by the widget's parent in its own
// paint: after the parent's background and before its children, where a shadow lies. The parent
// repaints only what the shadow covers when the widget moves, resizes, shows or hides; the shadow
// goes with the widget and follows it to a new parent. Nothing paints from a sibling and nothing
// is registered outside the parent, so a shadowed widget fades, enters or scrolls with whatever
// holds its parent.
class Shadow final : public QObject {
    Q_OBJECT
public:
    Shadow(QWidget *box, double radius, std::vector<BoxShadow> shadows);

    [[nodiscard]] QWidget *box() const { return m_box; }
    void setShadows(std::vector<BoxShadow> shadows);
    // Where it paints, in the parent's coordinates; empty while nothing shows.
    [[nodiscard]] QRect area() const;
    void paint(QPainter &painter) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Tells the parent where it paints now; repainted: what it paints changed too.
    void attach(bool repainted = false);

    QWidget *m_box;
    double m_radius;
    std::vector<BoxShadow> m_shadows;
};

} // namespace ivra::kit
