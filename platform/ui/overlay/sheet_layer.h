#pragma once

#include "modal_barrier.h"
#include "sheets.h"

#include <optional>

namespace ivra::ui {

class Route;

// A bottom sheet's page: the content at the bottom edge, sliding up with its route's animation
// while the barrier fades in; dragging it down past half its height closes it. A sheet with a
// drag extent is first resized by dragging, within its range.
class SheetLayer final : public ModalBarrier {
    Q_OBJECT
public:
    struct Layout {
        std::optional<double> heightFraction;
        bool scrollControlled = false;
        bool enableDrag = true;
        int maxWidth = 0;
        QColor backgroundColor;
        std::optional<SheetExtentRange> dragExtent;
    };

    SheetLayer(QWidget *content, QColor barrierColor, bool dismissible, Layout layout);

    // Follows route's animation; called once the route exists.
    void follow(Route *route);

protected:
    [[nodiscard]] QRect contentGeometry() const override;
    [[nodiscard]] double barrierOpacity() const override;

    void paintUnderContent(QPainter &painter) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    [[nodiscard]] QRect restingBox() const;
    [[nodiscard]] double shown() const;
    [[nodiscard]] bool dragging() const { return m_dragStartY.has_value(); }

    Layout m_layout;
    QPointer<Route> m_route;
    std::optional<int> m_dragStartY;
    double m_dragStartExtent = 0;
    int m_dragOffset = 0;
    // The share of the height a sheet with a drag extent takes at rest.
    double m_extent = 0;
};

} // namespace ivra::ui
