#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

namespace ivra::kit {
class ShadowHolder;
}

namespace ivra::solve {

class ScannerModelChips;
class ScannerivraaiModel;
class ScannerivraaiWidget;

// The photo under review in a white-bordered frame, zoomable up to 4 times (wheel), fit to
// contain; a broken-image icon when the photo has no picture.
class ScannerPhotoView final : public QWidget {
    Q_OBJECT
public:
    static constexpr double kMaxZoom = 4;

    explicit ScannerPhotoView(QWidget *parent);

    // Decodes the bytes once; the same bytes again keep the current zoom.
    void setPhoto(const QByteArray &bytes);
    [[nodiscard]] bool hasPicture() const { return !m_image.isNull(); }
    [[nodiscard]] double zoom() const { return m_zoom; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    std::optional<QByteArray> m_bytes; // what m_image was decoded from
    QImage m_image;
    double m_zoom = 1;
};

// The review stage: the photo, the model chips, "retake" and "solve".
class ScannerReviewStage final : public QWidget {
    Q_OBJECT
public:
    ScannerReviewStage(QWidget *parent, ScannerivraaiWidget *scanner);

    void sync(const ScannerivraaiModel &model);
    [[nodiscard]] ScannerPhotoView *photoView() const { return m_photo; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QWidget *m_backdrop;
    kit::ShadowHolder *m_content;
    ScannerPhotoView *m_photo;
    ScannerModelChips *m_chips;
};

} // namespace ivra::solve
