#pragma once

#include <QWidget>

namespace ivra::kit {
class HeldShadows;
}

namespace ivra::solve {

// The playful card behind a saved solution's solved-in chip; its button closes the sheet. It
// paints the card's shadow, and its button's glow past the card.
class TimesaverWidget final : public QWidget {
    Q_OBJECT
public:
    explicit TimesaverWidget(QWidget *parent = nullptr);

    // The suggestions as shown, one entry per suggestion (two-line ones joined by a line break).
    [[nodiscard]] static QStringList suggestions();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    kit::HeldShadows *m_shadows;
};

} // namespace ivra::solve
