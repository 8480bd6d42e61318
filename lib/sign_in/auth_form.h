#pragma once

#include "auth_busy.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace ivra::kit {
class IvraField;
class IvraGlowButton;
} // namespace ivra::kit

namespace ivra::sign_in {

class IvraProviderButton;

// What the student typed and chose to see; kept across rebuilds of the form.
struct AuthFormState {
    QString email;
    QString password;
    QString confirmation;
    bool hidePassword = true;
    bool hideConfirmation = true;
};

// The sign-in page's form, top to bottom: Apple and Google, "or", e-mail, password, the
// confirmation (sign-up) or the reset link (sign-in), the main button, the switch line and the
// consent line. It only shows; the page decides what the taps do, and what holds it paints the
// main button's glow.
class IvraAuthForm final : public QWidget {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> apple;
        std::function<void()> google;
        std::function<void()> submit;
        std::function<void()> forgot;
        std::function<void()> switchMode;
        std::function<void(const QString &)> openLink; // "terms" or "privacy"
    };

    IvraAuthForm(QWidget *parent, bool signUp, const AuthFormState &state, Actions actions);

    [[nodiscard]] AuthFormState state() const;
    // Shows the spinner of the running action.
    void setBusy(AuthBusy busy);

    [[nodiscard]] kit::IvraField *emailField() const { return m_email; }
    [[nodiscard]] kit::IvraField *passwordField() const { return m_password; }
    // Null in sign-in mode.
    [[nodiscard]] kit::IvraField *confirmationField() const { return m_confirmation; }
    // Null in sign-up mode.
    [[nodiscard]] QLabel *forgotLink() const { return m_forgot; }
    [[nodiscard]] IvraProviderButton *appleButton() const { return m_apple; }
    [[nodiscard]] IvraProviderButton *googleButton() const { return m_google; }
    [[nodiscard]] kit::IvraGlowButton *mainButton() const { return m_main; }
    [[nodiscard]] QLabel *switchLine() const { return m_switch; }
    [[nodiscard]] QLabel *consentLine() const { return m_consent; }

private:
    Actions m_actions;
    kit::IvraField *m_email;
    kit::IvraField *m_password = nullptr;
    kit::IvraField *m_confirmation = nullptr;
    QLabel *m_forgot = nullptr;
    IvraProviderButton *m_apple;
    IvraProviderButton *m_google;
    kit::IvraGlowButton *m_main = nullptr;
    QLabel *m_switch = nullptr;
    QLabel *m_consent = nullptr;
};

} // namespace ivra::sign_in
