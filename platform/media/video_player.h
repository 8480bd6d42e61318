#pragma once

#include <QUrl>
#include <QWidget>

#include <optional>

namespace ivra::media {

// A video surface with its own on-screen controls (play/pause and a position bar).
class VideoPlayer : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Starts loading; initialized() or errorOccurred() follows.
    virtual void setSource(const QUrl &url) = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    [[nodiscard]] virtual bool isPlaying() const = 0;
    [[nodiscard]] virtual bool isInitialized() const = 0;
    // Width over height of the picture, once known.
    [[nodiscard]] virtual std::optional<double> aspectRatio() const = 0;

Q_SIGNALS:
    void initialized();
    void playingChanged(bool playing);
    void errorOccurred(const QString &description);
};

} // namespace ivra::media
