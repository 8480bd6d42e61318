#pragma once

#include "i18n/use_locale.h"
#include "support/fake_services.h"
#include "support/fresh_launch.h"
#include "ui/navigation/ui_test_support.h"

#include <backend/auth/ivra_ai_firebase_user.h>
#include <base/app_state.h>
#include <base/transition_info.h>
#include <legacy_pages/legacy_routes.h>
#include <shell/router/app_state_notifier.h>
#include <shell/router/route_page.h>
#include <ui_kit/framing/scaled_page.h>

#include <media/fake_media.h>

#include <ui/device/fake_device.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <core/clock.h>
#include <core/preferences.h>

#include <QTest>

#include <gtest/gtest.h>

namespace ivra::legacy::test {

// The older onboarding pages on a router of their own, with stand-ins for the pages they lead
// out to, on a phone-sized window in virtual time with fake devices and media. The app state
// reads and writes preferences in a temporary folder.
class LegacyTest : public LocaleTest {
protected:
    void SetUp() override
    {
        shell::AppStateNotifier::instance().update(backend::IvraAIFirebaseUser::fromFirebaseUser(std::nullopt));
        shell::AppStateNotifier::instance().stopShowingSplashImage();

        ui::RouterConfig config;
        for (const shell::FFRoute &route :
            legacyRoutes(services.state(), device->haptics(), *media, device->permissions()))
            config.routes << route.toRoute(shell::AppStateNotifier::instance(), *clock);
        for (const char *outside : { "start", "login", "welcomepage1Copy" })
            config.routes << standIn(QString::fromLatin1(outside)).toRoute(shell::AppStateNotifier::instance(), *clock);
        config.initialLocation = QStringLiteral("/start");
        router = new ui::Router(std::move(config), &window);
        router->resize(window.size());
        router->show();
        ui::test::advance(*clock, 1000);
    }
    void TearDown() override
    {
        delete router;
        ui::test::settle();
        LocaleTest::TearDown();
    }

    // The page the current route shows, when it is a W.
    template <typename W> W *shown() const
    {
        auto *routed = qobject_cast<shell::RoutePage *>(router->navigator()->currentRoute()->page());
        if (!routed)
            return nullptr;
        QWidget *page = routed->page();
        if (auto *framed = qobject_cast<kit::IvraScaledPage *>(page))
            page = framed->child();
        return qobject_cast<W *>(page);
    }

    // Goes to location and lets the page's first frame and its rebuild run.
    template <typename W> W *open(const QString &location)
    {
        router->go(location);
        ui::test::advance(*clock, 500);
        return shown<W>();
    }

    // The location the router shows now, without its query.
    [[nodiscard]] QString path() const { return router->location().section(u'?', 0, 0); }

    // Whether the current page came with the no-length fade.
    [[nodiscard]] bool cameWithFade() const
    {
        const ui::RouteState *state = router->currentState();
        return state && state->extra.isMap() && state->extra.toMap().contains(base::kTransitionInfoKey)
            && base::TransitionInfo::fromExtra(state->extra)
            == base::TransitionInfo { .animated = true, .kind = base::TransitionInfo::Kind::Fade, .durationMs = 0 };
    }

    [[nodiscard]] size_t haptics() { return device->fakeHaptics().calls().size(); }

    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
        ui::test::settle();
    }

    ivra::test::FreshLaunchState launch;
    ScopedFakeClock clock;
    ui::ScopedFakeDevice device;
    media::ScopedFakeMedia media;
    ivra::test::FakeServices services { { .backend = ivra::test::FakeServices::Backend::None,
        .persistedState = true } };
    ui::test::TestWindow window;
    ui::Router *router = nullptr;

private:
    static shell::FFRoute standIn(const QString &name)
    {
        return { name, u'/' + name, false, [name](const shell::FFParameters &) {
                    auto *page = new QWidget;
                    page->setObjectName(name);
                    return page;
                } };
    }
};

} // namespace ivra::legacy::test
