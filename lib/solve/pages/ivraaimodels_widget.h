#pragma once

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::solve {

// The model dialog: what the fast and the thorough model are good for.
class IvraaimodelsWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the closing button's tap; nullptr: not felt.
    explicit IvraaimodelsWidget(ui::Haptics *haptics, QWidget *parent = nullptr);
};

} // namespace ivra::solve
