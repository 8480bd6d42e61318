#pragma once

#include "widget_slot.h"

#include <views/render.h>

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace ivra::widgets {

// A frameless window on the desktop showing one widget's current entry, drawn at its
// family's design size times the scale. A click opens the widget's link (or a study tile's);
// dragging moves the window.
class WidgetWindow final : public QWidget {
    Q_OBJECT
public:
    WidgetWindow(WidgetSlot *slot, qreal scale);

    [[nodiscard]] WidgetSlot *widgetSlot() const { return m_slot; }
    // What a click at pos (window pixels) opens.
    [[nodiscard]] QUrl linkAt(const QPointF &pos) const;
    [[nodiscard]] const IvraRendered &rendered() const { return m_rendered; }

Q_SIGNALS:
    void linkActivated(const QUrl &url);
    void moved(const QPoint &position);
    void menuRequested(const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refresh();

    QPointer<WidgetSlot> m_slot;
    qreal m_scale = 1;
    IvraRendered m_rendered;
    std::optional<QPoint> m_pressAt; // global position of a press not yet a drag
    std::optional<QPoint> m_dragOffset;
};

} // namespace ivra::widgets
