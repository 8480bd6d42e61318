#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

namespace ivra::ui {
class Ticker;
}

namespace ivra::kit {

// An animated image (GIF) among the app's assets, looping on the app clock and fitted into
// the widget with its aspect kept.
class AnimatedImage final : public QWidget {
    Q_OBJECT
public:
    AnimatedImage(QWidget *parent, const QString &asset, QSizeF size);

    [[nodiscard]] int frameCount() const { return int(m_frames.size()); }
    [[nodiscard]] QSize sizeHint() const override { return m_size.toSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Frame {
        QImage image;
        int delayMs;
    };

    QSizeF m_size;
    std::vector<Frame> m_frames;
    int m_loopMs = 0;
    ui::Ticker *m_ticker;
};

} // namespace ivra::kit
