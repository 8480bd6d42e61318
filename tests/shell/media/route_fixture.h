#pragma once

#include "ui/navigation/ui_test_support.h"

#include <media/fake_media.h>

#include <shell/widgets/route_observer.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route_observer.h>

#include <QLabel>

#include <gtest/gtest.h>

namespace ivra::shell::test {

// A phone-sized window with a navigator watched by the app's route observer, on fake media and
// time.
class RouteFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator = ui::test::showNavigator(window);
        navigator->addObserver(&routeObserver());
    }

    // Pushes page and lets its entrance finish.
    void pushPage(QWidget *page)
    {
        navigator->pushRoute(page, {});
        ui::test::advance(*clock, 1000);
    }

    void popPage()
    {
        navigator->pop();
        ui::test::advance(*clock, 1000);
    }

    ScopedFakeClock clock;
    media::ScopedFakeMedia fakes;
    ui::test::TestWindow window;
    ui::Navigator *navigator = nullptr;
};

} // namespace ivra::shell::test
