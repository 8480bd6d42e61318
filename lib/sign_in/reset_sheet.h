#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

class QLabel;

namespace ivra::firebase {
class Auth;
}

namespace ivra::kit {
class IvraField;
class IvraGlowButton;
} // namespace ivra::kit

namespace ivra::ui {
class CrossFadeSwitcher;
}

namespace ivra::sign_in {

// The password-reset sheet: a form that sends the reset e-mail, then the done state that says
// where the link went. Whether an account has that address is never shown.
class IvraResetSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSwitchMs = 280;

    // The e-mail goes out through accounts.
    IvraResetSheet(firebase::Auth &accounts, QWidget *parent, const QString &email);

    // Sends the reset e-mail for the field's address; ignored while a send is running.
    QCoro::Task<> send();

    [[nodiscard]] kit::IvraField *emailField() const { return m_email; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] QString errorText() const;
    // The address the link was sent to; empty in the form state.
    [[nodiscard]] const QString &sentTo() const { return m_sentTo; }
    [[nodiscard]] ui::CrossFadeSwitcher *switcher() const { return m_switcher; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *buildForm(const QString &email);
    QWidget *buildDone();
    void setBusy(bool busy);
    void setError(const QString &text);
    void showDone(const QString &email);

    firebase::Auth &m_accounts;
    ui::CrossFadeSwitcher *m_switcher;
    kit::IvraField *m_email = nullptr;
    QLabel *m_error = nullptr;
    kit::IvraGlowButton *m_sendButton = nullptr;
    bool m_busy = false;
    QString m_sentTo;
};

// Opens the reset sheet over context's page, lifted above the keyboard, on a transparent
// background, starting with the address (trimmed); completes when it closes.
QCoro::Task<> showResetSheet(firebase::Auth *accounts, QWidget *context, QString email);

} // namespace ivra::sign_in
