#pragma once

#include <ui_kit/kit/centred_shadow_box.h>

#include <ui/device/haptics.h>

#include <QColor>

#include <functional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

class HeldShadows;
class ShadowHolder;

// The body of the dark dialogs: a header with a tinted icon, a title and an optional message
// (and a close button when onClose is given) above the dialog's own content. It scrolls when
// taller than 90 % of the screen and pops in when shown, its shadow with it.
class IvraDialogFrame final : public CentredShadowBox {
    Q_OBJECT
public:
    struct Options {
        QWidget *child = nullptr; // taken over
        QString title;
        QString message = {};
        uint icon = 0;
        QColor accent;
        std::function<void()> onClose = {};
        ui::GivenHaptics haptics; // feels the close button's tap; nullptr: not felt
    };

    // options is consumed: the child and onClose are taken out of it.
    IvraDialogFrame(QWidget *parent, Options &&options);

    // The widest a dialog gets on a screen of this width.
    [[nodiscard]] static int widthLimit(double screenWidth);
    // What the boxes in its content cast (a glowing button): painted over its face, under its
    // content, and past its edges over the barrier.
    [[nodiscard]] HeldShadows &shadows() const;

protected:
    [[nodiscard]] QSize boxHint() const override;
    void castPast(HeldShadows &layer) override;
    void paintFace(QPainter &p, const QRectF &box) override;

private:
    ShadowHolder *m_content;
    ui::AnimationController *m_entrance;
};

} // namespace ivra::kit
