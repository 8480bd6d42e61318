#pragma once

#include <QWidget>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

// The dark navy animated background of the full-screen pages: a diagonal gradient, three
// drifting glows and faint maths glyphs rising through it, one loop every 26 s. Pages put
// their content on top of it as children or siblings.
class IvraBackdrop final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLoopMs = 26000;

    explicit IvraBackdrop(QWidget *parent = nullptr);

    // The loop's progress, 0..1.
    [[nodiscard]] double value() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ui::AnimationController *m_c;
};

} // namespace ivra::kit
