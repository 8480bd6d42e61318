#pragma once

#include "accountsetting_model.h"
#include "profile_card.h"
#include "settings_actions.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace ivra::kit {
class IvraPage;
class IvraScrollArea;
} // namespace ivra::kit

namespace ivra::account {

// The account settings page (route "Accountsetting"): the student's name and e-mail, the
// interface language, the guide, sharing, the home-screen widgets, help and legal pages, log out
// and account deletion. The blocks rise in one after another when the page opens; after a
// sheet it is rebuilt in place.
class AccountsettingWidget final : public QWidget {
    Q_OBJECT
public:
    explicit AccountsettingWidget(AccountServices services, QWidget *parent = nullptr);

    // What the rows do when tapped.
    QCoro::Task<> editName();
    QCoro::Task<> openLanguage();
    QCoro::Task<> openGuide();
    QCoro::Task<> share();
    void openWidgets();
    void openLink(const QUrl &url);
    QCoro::Task<> logOut();
    QCoro::Task<> deleteAccount();

    [[nodiscard]] ProfileCard *profileCard() const { return m_profile; }
    [[nodiscard]] AccountsettingModel &model() { return m_model; }

private:
    void rebuild(bool animate);
    [[nodiscard]] QWidget *buildBody(bool animate);
    QCoro::Task<> offerSignInAgain();

    AccountServices m_services;
    AccountsettingModel m_model;
    QPointer<kit::IvraPage> m_page;
    QPointer<ProfileCard> m_profile;
    QPointer<kit::IvraScrollArea> m_scroll;
};

} // namespace ivra::account
