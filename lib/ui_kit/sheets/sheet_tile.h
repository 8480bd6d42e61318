#pragma once

#include <ui_kit/kit/pressable.h>

#include <ui/device/haptics.h>

#include <QColor>

#include <functional>

namespace ivra::kit {

// A white, tappable row of a sheet: a tinted icon tile, a title with an optional subtitle,
// and a chevron in the reading direction unless a trailing widget is given. It is named by its
// title.
class IvraSheetTile final : public IvraPressable {
    Q_OBJECT
public:
    struct Options {
        uint icon = 0;
        QString title;
        QString subtitle = {};
        std::function<void()> onTap = {};
        QColor accent;
        bool danger = false;
        QWidget *trailing = nullptr; // taken over
        ui::GivenHaptics haptics; // feels the tap; nullptr: not felt
    };

    IvraSheetTile(QWidget *parent, Options options);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ivra::kit
