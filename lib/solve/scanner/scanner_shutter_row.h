#pragma once

#include <ui_kit/kit/pressable.h>

#include <functional>

namespace ivra::kit {
class SpinnerAnimation;
}

namespace ivra::solve {

class ScannerShutterButton;
class ScannerSideButton;

struct ScannerShutterRowOptions {
    std::function<void()> onCamera;
    std::function<void()> onGallery;
    std::function<void()> onShutter;
    std::function<void()> onType;
};

// The bottom row of the capture stage: "camera" and "gallery" on one side, the shutter in the
// middle while the camera is on and nobody types, "type" on the other side.
class ScannerShutterRow final : public QWidget {
    Q_OBJECT
public:
    ScannerShutterRow(QWidget *parent, ScannerShutterRowOptions options);

    void setShutterShown(bool shown);
    void setShutterBusy(bool busy);
    [[nodiscard]] ScannerShutterButton *shutter() const { return m_shutter; }

private:
    ScannerShutterButton *m_shutter;
};

// A round icon with its label under it, named by the label.
class ScannerSideButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    ScannerSideButton(QWidget *parent, uint icon, QString label, std::function<void()> onTap);

    [[nodiscard]] QString label() const { return m_label; }
    [[nodiscard]] QSize sizeHint() const override { return { 72, 72 }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    uint m_icon;
    QString m_label;
};

// The 82-wide shutter: a white ring round an amber core, a spinner while busy.
class ScannerShutterButton final : public kit::IvraPressable {
    Q_OBJECT
public:
    static constexpr int kSize = 82;

    ScannerShutterButton(QWidget *parent, std::function<void()> onTap);

    void setBusy(bool busy);
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QSize sizeHint() const override { return { kSize, kSize }; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kit::SpinnerAnimation *m_spinner;
    bool m_busy = false;
};

} // namespace ivra::solve
