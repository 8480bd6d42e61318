#pragma once

#include <QWidget>

namespace ivra::account {

// The first step of deleting the account, in a bottom sheet. "Yes, Make the Bits Cry" closes it;
// "Never Mind, I'll Stay!" closes it with true, and the page then asks DeletealertWidget.
class DeleteacocuntWidget final : public QWidget {
    Q_OBJECT
public:
    explicit DeleteacocuntWidget(QWidget *parent = nullptr);
};

} // namespace ivra::account
