#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

namespace ivra::ui {

// The page of a dialog or sheet route: fills the navigator, paints the barrier over the route
// below and places the content. A tap on the barrier removes the route with a null result when
// dismissible.
class ModalBarrier : public QWidget {
    Q_OBJECT
public:
    ModalBarrier(QWidget *content, QColor barrierColor, bool dismissible);

    [[nodiscard]] QWidget *content() const { return m_content; }
    [[nodiscard]] bool isDismissible() const { return m_dismissible; }

protected:
    // Where the content goes, in this widget's coordinates.
    [[nodiscard]] virtual QRect contentGeometry() const = 0;
    // Where a press is on the content, not the barrier: the box holder's box (the content's
    // geometry while there is none).
    [[nodiscard]] virtual QRect contentBox() const;
    // How much of the barrier colour shows (sheets fade it in as they slide).
    [[nodiscard]] virtual double barrierOpacity() const { return 1.0; }

    // The widget that holds the content's box: the content, or the one widget it wraps whole
    // (through layouts of one item, without margins or an alignment). Its contents margins are room
    // it keeps around its box (for a shadow), which takes no press: one there is on the barrier.
    [[nodiscard]] const QWidget *boxHolder() const;

    void relayout();
    // Closes this route with a null result, unless it already left.
    void dismiss();

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QPointer<QWidget> m_content;
    QColor m_barrierColor;
    bool m_dismissible;
    bool m_pressedOnBarrier = false;
};

} // namespace ivra::ui
