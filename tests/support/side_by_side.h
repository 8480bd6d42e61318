#pragma once

#include "image_gap.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QWidget>

namespace ivra::test {

// A window of two halves on an opaque ground, as the backdrop is under the app's texts: text is
// blended on an opaque pixel with a gamma of its own, so only pixels painted that way tell two
// ways of drawing it apart. Put one way in each half and compare the window as shown (its
// backing store, where the paints that changes asked for land) half against half.
class SideBySide final : public QWidget {
public:
    explicit SideBySide(QSize half)
        : m_half(half)
    {
        resize(2 * half.width(), half.height());
    }

    [[nodiscard]] QRect left() const { return { QPoint(), m_half }; }
    [[nodiscard]] QRect right() const { return { QPoint(m_half.width(), 0), m_half }; }

    // The most a pixel of one half differs from its twin in the other, once pending paints landed.
    [[nodiscard]] int halvesApart()
    {
        QApplication::processEvents();
        const QImage shown = screen()->grabWindow(winId()).toImage();
        return levelsApart(shown.copy(left()), shown.copy(right()));
    }

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(11, 18, 71)); }

private:
    QSize m_half;
};

} // namespace ivra::test
