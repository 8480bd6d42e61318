#pragma once

#include <QWidget>

namespace ivra::ui {
class Haptics;
}

namespace ivra::account {

// The first step of deleting the account, in a bottom sheet. "Never Mind, I'll Stay!" (the main
// button) closes it; "Yes, Make the Bits Cry" closes it with true, and the page then asks
// DeletealertWidget.
class DeleteacocuntWidget final : public QWidget {
    Q_OBJECT
public:
    // haptics feels the taps.
    explicit DeleteacocuntWidget(ui::Haptics &haptics, QWidget *parent = nullptr);
};

} // namespace ivra::account
