#pragma once

#include <QColor>
#include <QMargins>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class AnimationController;
}

namespace ivra::kit {

class IvraScrollArea;

// The body of the dark dialogs: a header with a tinted icon, a title and an optional message
// (and a close button when onClose is given) above the dialog's own content. It scrolls when
// taller than 90 % of the screen and pops in when shown. It casts its own shadow: it keeps the
// shadow's reach as room the same on opposite sides, so whoever centres it centres its box, and
// a press in that room reaches what lies under it (the barrier).
class IvraDialogFrame final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget *child = nullptr; // taken over
        QString title;
        QString message = {};
        uint icon = 0;
        QColor accent;
        std::function<void()> onClose = {};
    };

    IvraDialogFrame(QWidget *parent, Options options);

    // The widest a dialog gets on a screen of this width.
    [[nodiscard]] static int widthLimit(double screenWidth);

    // Its box and room.
    [[nodiscard]] QSize sizeHint() const override;
    // Where its box lies in it.
    [[nodiscard]] QRect box() const { return m_box; }

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    [[nodiscard]] QSize boxHint() const;

    QWidget *m_content;
    IvraScrollArea *m_scroll;
    QRect m_box;
    ui::AnimationController *m_entrance;
};

} // namespace ivra::kit
