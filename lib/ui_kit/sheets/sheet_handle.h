#pragma once

#include <QWidget>

namespace ivra::kit {

// The small bar at the top of a bottom sheet that shows the sheet can be dragged.
class IvraSheetHandle final : public QWidget {
public:
    explicit IvraSheetHandle(QWidget *parent);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace ivra::kit
