#pragma once

#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPointer>
#include <QSizeF>

namespace ivra::ui {

// Lays one child out at a smaller virtual size (width / zoom × height / zoom) and shows it
// stretched over the host's whole area, so text and touch targets grow by the zoom. The
// child's media query reports the virtual size; mouse and keyboard
// input reach it through the view, which also paints it, scaled, where it changed.
class ScaledHost final : public QGraphicsView {
    Q_OBJECT
public:
    explicit ScaledHost(QWidget *parent, double zoom = 1.0);

    // Takes ownership; replaces (and deletes) the previous child.
    void setChild(QWidget *child);
    [[nodiscard]] QWidget *child() const { return m_child; }
    // Zoom factors at or below 0 are ignored.
    void setZoom(double zoom);
    [[nodiscard]] double zoom() const { return m_zoom; }
    [[nodiscard]] QSizeF virtualSize() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();

    QGraphicsScene *m_scene;
    QPointer<QGraphicsProxyWidget> m_proxy; // goes by itself when the child is deleted elsewhere
    QPointer<QWidget> m_child;
    double m_zoom;
};

} // namespace ivra::ui
