#pragma once

#include "solve/scanner/solve_env.h"

#include <app/app_routes.h>
#include <app/app_services.h>

#include <QTest>

namespace ivra::solve::test {

// The solving test environment (a signed-in student, a callable server) with the app's real
// route table, opened at a location.
class PagesTest : public SolveTest {
protected:
    void open(const QString &location)
    {
        router = app::createRouter(shell::AppStateNotifier::instance(), &window, location);
        router->resize(window.size());
        router->show();
        ui::test::settle();
    }
    void go(const QString &name, ui::ParameterList query = {})
    {
        router->goNamed(name, std::move(query));
        ui::test::settle();
    }
    // The newest page of type W (pages under the top one stay alive).
    template <typename W> [[nodiscard]] W *page() const
    {
        const QList<W *> pages = window.findChildren<W *>();
        return pages.isEmpty() ? nullptr : pages.last();
    }
    [[nodiscard]] std::optional<QString> query(const QString &key) const
    {
        return router->currentState()->queryParameter(key);
    }
    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        ui::test::settle();
    }
    void signOut()
    {
        EXPECT_TRUE(QCoro::waitFor(firebase::Auth::instance().signOut()).ok());
        ui::test::settle();
        app::test::AppTestEnv::finishLoading(app::test::AppTestEnv::signedOut());
    }
};

} // namespace ivra::solve::test
