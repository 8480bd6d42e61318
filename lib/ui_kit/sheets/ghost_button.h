#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace ivra::kit {

// The secondary, outlined button of dialogs and sheets. Without onTap it ignores taps.
class IvraGhostButton final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString label;
        std::function<void()> onTap = {};
        double height = 52;
        std::optional<uint> icon = {};
    };

    IvraGhostButton(QWidget *parent, Options options);

    void setOnTap(std::function<void()> onTap) { m_options.onTap = std::move(onTap); }
    [[nodiscard]] bool isActive() const { return bool(m_options.onTap); }
    [[nodiscard]] QString label() const { return m_options.label; }

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Options m_options;
    bool m_pressed = false;
};

} // namespace ivra::kit
