#pragma once

#include <QWidget>

#include <functional>

class QPlainTextEdit;

namespace ivra::kit {
class HeldShadows;
}
namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The typed-question card: a title, a line of advice, a four-line field and the buttons
// "cancel" and "solve"; haptics feels the cancel button's tap.
class ScannerTypedCard final : public QWidget {
    Q_OBJECT
public:
    ScannerTypedCard(
        QWidget *parent, ui::Haptics &haptics, std::function<void()> onCancel, std::function<void()> onSolve);

    [[nodiscard]] QPlainTextEdit *field() const { return m_field; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPlainTextEdit *m_field;
    kit::HeldShadows *m_shadows; // its button's glow, over its face
};

// The card shown while the camera is off, with the button that turns it back on.
class ScannerCameraOffCard final : public QWidget {
    Q_OBJECT
public:
    ScannerCameraOffCard(QWidget *parent, std::function<void()> onCameraOn);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kit::HeldShadows *m_shadows; // its button's glow, over its face
};

} // namespace ivra::solve
