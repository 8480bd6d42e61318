#pragma once

#include <QColor>
#include <QWidget>

#include <functional>

namespace ivra::kit {

// The opaque inside of a rounded card of one colour: a child under the card's others that covers
// the card but for its rounded corners. Qt paints nothing under an opaque widget and takes what
// it covers out of what a widget below asks to repaint, so the backdrop's glyphs passing under
// the card repaint its rim alone, not the texts and parts on it. It takes no input. What the card
// paints inside itself goes through paint (in the card's coordinates), since the face covers it.
class OpaqueFace final : public QWidget {
    Q_OBJECT
public:
    OpaqueFace(QWidget *card, double radius, QColor colour, std::function<void(QPainter &)> paint = {});

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void follow();

    int m_inset;
    std::function<void(QPainter &)> m_paint;
};

} // namespace ivra::kit
