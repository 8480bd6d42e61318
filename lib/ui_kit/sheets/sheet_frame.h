#pragma once

#include <QMargins>
#include <QWidget>

#include <functional>

namespace ivra::ui {
class Haptics;
}

namespace ivra::kit {

// The body of the dark bottom sheets: a drag handle, a header with title, optional subtitle,
// an optional trailing widget and a close button, then the sheet's own content.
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
        ui::Haptics *haptics = nullptr; // feels the close button's tap; nullptr: not felt
    };

    IvraSheetFrame(QWidget *parent, Options options);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ivra::kit
