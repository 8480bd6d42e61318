#pragma once

#include <QImage>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <memory>

namespace rlottie {
class Animation;
}

namespace ivra::ui {
class Ticker;
}

namespace ivra::kit {

// Plays a Lottie animation in a loop, fitted into the widget. Until one is loaded, and when
// loading fails, it shows its fallback icon (or nothing without one).
class LottieView final : public QWidget {
    Q_OBJECT
public:
    LottieView(QWidget *parent, QSizeF size, uint fallbackIcon = 0);
    ~LottieView() override;

    // An animation among the app's assets ("assets/lottie/x.json"); false when it is missing
    // or not a Lottie file.
    bool loadAsset(const QString &asset);
    // An animation fetched from url; the fallback stays when it cannot be fetched or read.
    QCoro::Task<> loadUrl(QUrl url);

    [[nodiscard]] bool isLoaded() const { return bool(m_animation); }
    [[nodiscard]] QSize sizeHint() const override { return m_size.toSize(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool load(const QByteArray &json, const QString &key);
    void renderFrame();

    QSizeF m_size;
    uint m_fallbackIcon;
    std::unique_ptr<rlottie::Animation> m_animation;
    ui::Ticker *m_ticker;
    QImage m_frame;
};

} // namespace ivra::kit
