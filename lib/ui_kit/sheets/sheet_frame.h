#pragma once

#include <ui/device/haptics.h>

#include <QMargins>
#include <QWidget>

#include <functional>

namespace ivra::kit {

class HeldShadows;

// The body of the dark bottom sheets: a drag handle, a header with title, optional subtitle,
// an optional trailing widget and a close button, then the sheet's own content. Its shadow, up
// and to the sides, the sheet's layer paints over the barrier (castOnLayer).
class IvraSheetFrame final : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget *child = nullptr; // taken over
        QString title = {};
        QString subtitle = {};
        std::function<void()> onClose;
        QWidget *trailing = nullptr; // taken over
        bool expand = false; // fill the sheet's height instead of fitting the content
        QMargins insets = {};
        ui::GivenHaptics haptics; // feels the close button's tap; nullptr: not felt
    };

    IvraSheetFrame(QWidget *parent, Options options);

    // What the boxes in its content cast (cards side by side, a glowing button): painted over its
    // face, under its content, and past its edges over the barrier.
    [[nodiscard]] HeldShadows &shadows() const { return *m_shadows; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    HeldShadows *m_shadows;
};

} // namespace ivra::kit
