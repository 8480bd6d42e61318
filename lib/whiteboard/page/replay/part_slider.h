#pragma once

#include <whiteboard/engine/render/wb_palette.h>

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

namespace ivra::ui {
class AnimatedValue;
}

namespace ivra::whiteboard {

// A track cut into one segment per part (longer for parts with more steps) with a thumb on the
// start of the selected part. A tap or a drag selects the part whose start is nearest; the arrow
// keys and the accessibility actions move one part. Part 1 starts at the right in right-to-left.
class WbPartSlider final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kPad = 15;
    static constexpr int kHeight = 56;
    static constexpr int kGlideMs = 220;

    WbPartSlider(QWidget *parent, const WbPalette &pal, std::function<QString(int)> valueLabel);

    void setCounts(const QList<int> &counts);
    void setValue(int value);
    [[nodiscard]] int value() const { return m_value; }
    [[nodiscard]] double thumbX() const;
    // The track position of part i's start in widget x.
    [[nodiscard]] double xOfPart(int part) const;

Q_SIGNALS:
    void changed(int part);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] bool rtl() const { return layoutDirection() == Qt::RightToLeft; }
    [[nodiscard]] double trackLength() const;
    [[nodiscard]] QList<double> stops() const;
    [[nodiscard]] double xOf(double along) const;
    [[nodiscard]] double alongOf(double dx) const;
    void moveTo(double dx, bool held);
    void release();
    void glide();
    void syncAccessibility();
    [[nodiscard]] bool dragging() const { return m_dragX.has_value(); }

    WbPalette m_pal;
    std::function<QString(int)> m_valueLabel;
    QList<int> m_counts;
    int m_value = 0;
    std::optional<double> m_dragX;
    ui::AnimatedValue *m_thumb;
    bool m_pressed = false;
    bool m_dragging = false;
    double m_pressX = 0;
};

} // namespace ivra::whiteboard
