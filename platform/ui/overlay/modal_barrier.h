#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <functional>

class QPainter;
class QRegion;

namespace ivra::ui {

// The page of a dialog or sheet route: fills the navigator, paints the barrier over the route
// below and places the content, whose rectangle is its box: a tap anywhere else is on the barrier,
// and removes the route with a null result when dismissible. What the content casts past its box
// (a frame's shadow) the barrier paints, over its colour and under the content.
class ModalBarrier : public QWidget {
    Q_OBJECT
public:
    // Paints what the content casts where region is repainted (this widget's coordinates).
    using CastPainter = std::function<void(QPainter &painter, const QRegion &region)>;

    ModalBarrier(QWidget *content, QColor barrierColor, bool dismissible);

    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] bool isDismissible() const { return m_dismissible; }
    // The layer that holds widget (the widget itself may be one); nullptr outside any.
    [[nodiscard]] static ModalBarrier *of(const QWidget *widget);
    // Set by what gives the content its look.
    void setCastPainter(CastPainter paint);

protected:
    // Where the content goes, in this widget's coordinates.
    [[nodiscard]] virtual QRect contentGeometry() const = 0;
    // How much of the barrier colour shows (sheets fade it in as they slide).
    [[nodiscard]] virtual double barrierOpacity() const { return 1.0; }
    // Paints over the barrier, under what the content casts (a sheet's background behind its box).
    virtual void paintUnderContent(QPainter & /*painter*/) { }

    void relayout();
    // Closes this route with a null result, unless it already left.
    void dismiss();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // Whether a press at pos lies on the barrier, off the content's box.
    [[nodiscard]] bool onBarrier(QPoint pos) const;

    QPointer<QWidget> m_content;
    CastPainter m_castPainter;
    QColor m_barrierColor;
    bool m_dismissible;
    bool m_pressedOnBarrier = false;
};

} // namespace ivra::ui
