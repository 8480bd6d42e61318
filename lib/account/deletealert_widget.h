#pragma once

#include "settings_actions.h"

#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::kit {
class IvraGlowButton;
}

namespace ivra::account {

// The buttons of the last question before the account goes: "Cancel" closes it; "Delete"
// deletes the account, which moves the app on to the signed-out start. A refused deletion ends
// the busy state and closes the dialog with the error's code, the message already shown.
class DeletealertWidget final : public QWidget {
    Q_OBJECT
public:
    explicit DeletealertWidget(AccountServices services, QWidget *parent = nullptr);

    // Ignored while a deletion runs.
    QCoro::Task<> remove();

    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] kit::IvraGlowButton *deleteButton() const { return m_delete; }

private:
    void setBusy(bool busy);

    AccountServices m_services;
    kit::IvraGlowButton *m_delete;
    bool m_busy = false;
};

// The question in its dialog frame, which is the dialog itself.
[[nodiscard]] QWidget *deleteAlertDialog(AccountServices services);

} // namespace ivra::account
