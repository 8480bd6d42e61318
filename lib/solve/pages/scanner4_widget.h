#pragma once

#include <solve/api/solve_services.h>

#include <shell/widgets/model.h>

#include <QWidget>

#include <memory>

namespace ivra::shell {
class AppStateNotifier;
}

namespace ivra::solve {

class Scanner4Widget;
class ScannerivraaiModel;
class ScannerivraaiWidget;

class Scanner4Model final : public shell::FlutterFlowModel<Scanner4Widget> {
public:
    void initState(QWidget *context) override;
    void dispose() override;

    std::shared_ptr<ScannerivraaiModel> scannerivraaiModel;
};

// The route "scanner4": the scanner full screen. Solving needs an account, so a signed-out
// visitor is sent to sign in first and brought back here afterwards.
class Scanner4Widget final : public QWidget {
    Q_OBJECT
public:
    static inline const QString kLocation = QStringLiteral("/scanner4");
    static inline const QString kSignInRoute = QStringLiteral("login2");

    // Signed out (as notifier tells), it leaves for the sign-in page and comes back after it.
    Scanner4Widget(SolveServices services, shell::AppStateNotifier &notifier, QWidget *parent = nullptr);

    // Null while signed out.
    [[nodiscard]] ScannerivraaiWidget *scanner() const { return m_scanner; }

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    shell::ModelHandle<Scanner4Model> m_model;
    ScannerivraaiWidget *m_scanner = nullptr;
};

} // namespace ivra::solve
