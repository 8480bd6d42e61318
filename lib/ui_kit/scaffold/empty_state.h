#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

class HeldShadows;

// The placeholder of an empty list: a floating icon tile in the accent colour, a title, a
// message and an action button; the whole card fades and rises into view. It paints the button's
// glow over its face, and holder (what holds the card) what of it reaches past the card.
class IvraEmptyState final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFloatMs = 3600; // one way, then back
    static constexpr double kFloat = 3; // px above and below its place

    struct Options {
        uint icon = 0;
        QColor accent;
        QString title;
        QString message;
        QString actionLabel;
        std::function<void()> onAction;
    };

    IvraEmptyState(QWidget *parent, HeldShadows &holder, Options options);

    // The icon tile's offset from its place, -3 (above) … 3 (below).
    [[nodiscard]] double floatOffset() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HeldShadows *m_shadows;
    ui::AnimationController *m_float;
};

} // namespace ivra::kit
