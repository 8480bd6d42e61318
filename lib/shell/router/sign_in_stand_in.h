#pragma once

#include <QWidget>

namespace ivra::shell {

// Stands in for the sign-in page "login2" until the account pages are built, and for the
// onboarding flow at a signed-out "/" and at "welcomepage1Copy". Every route that needs one of
// those pages builds it through signInStandInPage(), so swapping in the real pages is one edit
// here and one in the route table.
class SignInStandIn final : public QWidget {
    Q_OBJECT
public:
    explicit SignInStandIn(QWidget *parent = nullptr);

    [[nodiscard]] static QString message();

protected:
    void paintEvent(QPaintEvent *event) override;
};

[[nodiscard]] QWidget *signInStandInPage();

} // namespace ivra::shell
