#pragma once

#include <QPointer>
#include <QWidget>

namespace ivra::shell {
class AppStateNotifier;
}

namespace ivra::app {

// The page of "/" and of unmatched locations: the tab shell for a signed-in user, the
// signed-out start page otherwise. The router builds a page once, so this one follows the sign-in
// state itself and swaps its page when it changes.
class SignInSwitch final : public QWidget {
    Q_OBJECT
public:
    SignInSwitch(QWidget *parent, shell::AppStateNotifier &appStateNotifier);

    [[nodiscard]] QWidget *page() const { return m_page; }

private:
    void sync();

    shell::AppStateNotifier &m_notifier;
    QPointer<QWidget> m_page;
    bool m_pageIsSignedIn = false;
};

} // namespace ivra::app
