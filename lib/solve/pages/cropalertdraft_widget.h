#pragma once

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The photo-tips dialog of the scanner's review stage.
class CropalertdraftWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the closing button's tap; nullptr: not felt.
    explicit CropalertdraftWidget(ui::Haptics *haptics, QWidget *parent = nullptr);
};

} // namespace ivra::solve
