#pragma once

#include "auth_busy.h"
#include "sign_in_services.h"

#include <functional>

#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::kit {
class IvraRoundIcon;
class IvraScrollArea;
} // namespace ivra::kit

namespace ivra::sign_in {

class IvraAuthForm;

// The one screen to create an account or sign in: with e-mail and password, Google or Apple,
// and the password-reset sheet. Sign-up mode for the route "login", sign-in mode for "login2";
// the mode never changes in place. After a sign-in it finishes the account and leaves for the
// home tab, or for the onboarding flow when sign-in mode made a new account.
class IvraAuthPage final : public QWidget {
    Q_OBJECT
public:
    // The wide layout needs this much width, and more than this many times the height.
    static constexpr int kWideMinWidth = 900;
    static constexpr double kWideAspect = 1.05;
    static constexpr int kNarrowMaxWidth = 600;

    IvraAuthPage(SignInServices services, bool signUp, QWidget *parent = nullptr);

    [[nodiscard]] bool signUp() const { return m_signUp; }
    [[nodiscard]] AuthBusy busy() const { return m_busy; }
    [[nodiscard]] bool isWide() const { return m_wide; }
    [[nodiscard]] IvraAuthForm *form() const;
    [[nodiscard]] kit::IvraRoundIcon *backButton() const { return m_back; }

    // The main button: checks the form, then creates the account or signs in with e-mail.
    QCoro::Task<> emailAction();
    // The Apple ("apple") or Google ("google") button.
    QCoro::Task<> providerAction(QString provider);
    // The switch line: the other mode's way in.
    void switchMode();
    // Opens the language sheet and shows the page in the chosen language after it closes.
    QCoro::Task<> openLanguageSheet();
    // The consent line's links: "terms" or "privacy".
    void openLink(const QString &name);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    void rebuild();
    [[nodiscard]] bool wantsWide() const;
    void setBusy(AuthBusy busy);
    QCoro::Task<> afterSignIn(bool newAccount);
    // A failed sign-in stays told until the student acts: tries again, switches or leaves.
    void tellFailure(const QString &text);
    // Tells an account's failure with tellFailure() while the page lives.
    [[nodiscard]] std::function<void(const QString &)> failureNotice();
    void clearFailure();

    const bool m_signUp;
    SignInServices m_services;
    AuthBusy m_busy = AuthBusy::Idle;
    bool m_wide = false;
    QWidget *m_backdrop;
    kit::IvraRoundIcon *m_back;
    kit::IvraScrollArea *m_scroll;
    QPointer<IvraAuthForm> m_form;
    QPointer<QWidget> m_failure; // the bar tellFailure() showed
};

} // namespace ivra::sign_in
