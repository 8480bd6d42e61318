#pragma once

#include <QColor>
#include <QWidget>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

// The full-page linear gradient behind the decorative wait pages, top to bottom. With zoom
// the gradient swells from 1 to 10 times its size about the centre over 1970 ms as the page
// appears, melting into its middle colour.
class GradientFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kZoomMs = 1970;
    static constexpr double kZoomTo = 10;

    GradientFrame(QWidget *parent, QColor top, QColor bottom, bool zoom);

    [[nodiscard]] double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_top;
    QColor m_bottom;
    ui::AnimationController *m_zoom = nullptr;
};

} // namespace ivra::kit
