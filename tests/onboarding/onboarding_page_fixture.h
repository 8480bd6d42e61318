/*
 * Runs the onboarding widget inside a real router for each test, with time that moves only when a
 * test calls advance(). open() has to come first: it creates the router that page() searches, and
 * flow(), view() and step() all go through page(). A test then acts on the widgets or the flow and
 * advances the clock, which also delivers the events Qt has queued. A test that opens more than
 * once deletes the router, sets m_router to null and settles before the next open().
 */
#pragma once

#include <support/fake_services.h>

#include <base/app_state.h>
#include <i18n/localizations.h>
#include <onboarding/scenes/plan_lab.h>
#include <onboarding/scenes/swipe_deck.h>
#include <onboarding/ui/cta_block.h>
#include <onboarding/ui/onboarding_widget.h>
#include <onboarding/ui/step_view.h>
#include <shell/router/app_state_notifier.h>
#include <ui/layout/app_direction.h>
#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui_kit/kit/glow_button.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <media/fake_media.h>
#include <ui/device/fake_device.h>

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::onboarding::test {

// The onboarding in a window with the routes it leaves for ("login", "login2", "dashboard" as
// plain labels), on virtual time, fake device and media, and fresh preferences.
class OnboardingPageTest : public ::testing::Test {
protected:
    void SetUp() override { useLanguage(QStringLiteral("en")); }
    void TearDown() override
    {
        // The router goes first, while the clock, media and services its page was built with still
        // exist. It is null here if the test deleted it and reset the pointer.
        delete m_router;
        settle();
        useLanguage(QStringLiteral("en"));
    }

public:
    static void useLanguage(const QString &code)
    {
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(code));
        // Only the exact code "ar" turns the layout right to left; "zh_Hant", for example, stays
        // left to right.
        const Qt::LayoutDirection direction = code == u"ar" ? Qt::RightToLeft : Qt::LeftToRight;
        ui::setAppDirection(direction);
    }

    static void settle()
    {
        QCoreApplication::sendPostedEvents();
        // Deferred deletes need this explicit call, because a plain sendPostedEvents() outside an
        // event loop leaves them queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void advance(qint64 ms)
    {
        // In frame-sized steps, so animations see their frames.
        for (qint64 done = 0; done < ms;) {
            // The last step takes what is left: advance(100) makes six steps of 16 ms and one of
            // 4.
            const qint64 step = std::min<qint64>(16, ms - done);
            m_clock->advance(step);
            settle();
            done += step;
        }
    }

    static QWidget *label(const char *text)
    {
        auto *page = new QLabel(QString::fromLatin1(text));
        // topPage() reports this object name, so tests can tell which route is on top.
        page->setObjectName(QString::fromLatin1(text));
        return page;
    }

    // Opens the router on location in a window of the given size.
    void open(const QString &location = QStringLiteral("/"), QSize size = { 400, 800 })
    {
        ui::RouterConfig config;
        config.routes = {
            { QStringLiteral("_initialize"), QStringLiteral("/"),
                [this](const ui::RouteState &state) {
                    return new IvraOnboardingWidget({ m_services.prefs(), m_services.state(), m_device->haptics(),
                                                        m_device->permissions(), *m_clock },
                        *m_media, shell::AppStateNotifier::instance(), ivra::test::FakeServices::session(),
                        state.queryParameter(QStringLiteral("start")) == QStringLiteral("true"));
                } },
            { QStringLiteral("login"), QStringLiteral("/login"),
                [](const ui::RouteState &) { return label("login"); } },
            { QStringLiteral("login2"), QStringLiteral("/login2"),
                [](const ui::RouteState &) { return label("login2"); } },
            { QStringLiteral("dashboard"), QStringLiteral("/dashboard"),
                [](const ui::RouteState &) { return label("dashboard"); } },
        };
        config.launchLocation = location;
        m_router = new ui::Router(std::move(config), nullptr);
        m_router->resize(size);
        m_router->show();
        // Exposed, so it paints as a window does: a step counts as seen once it has been painted.
        QCoreApplication::processEvents();
        settle();
        // These 400 ms count towards later waits: a test that advances 600 after opening stands at
        // 1000 ms.
        advance(400);
    }

    [[nodiscard]] IvraOnboardingWidget *page() const
    {
        // Goes through the whole stack, so the onboarding is found even under the sign-in page.
        for (ui::Route *route : m_router->navigator()->routes()) {
            if (auto *found = route->page()->findChild<IvraOnboardingWidget *>())
                return found;
            // findChild() looks only at descendants, so the route's page itself needs its own
            // check.
            if (auto *self = qobject_cast<IvraOnboardingWidget *>(route->page()))
                return self;
        }
        return nullptr;
    }
    [[nodiscard]] OnboardingFlow &flow() const { return page()->flow(); }
    [[nodiscard]] StepView *view() const { return page()->stepView(); }
    [[nodiscard]] Step step() const { return flow().step(); }
    [[nodiscard]] QString topPage() const { return m_router->navigator()->currentRoute()->page()->objectName(); }

    void pressMain()
    {
        kit::IvraGlowButton *button = page()->cta()->button();
        // A failure here leaves only pressMain(); forward() and the test itself still carry on.
        ASSERT_TRUE(button->isActive()) << "the main button is disabled on " << stepName(step()).toStdString();
        button->click();
        settle();
    }
    // Presses the main button and lets the new step settle in.
    void forward()
    {
        pressMain();
        advance(OnboardingFlow::kLockMs + 50);
    }

    // Members are destroyed in reverse order, so the clock outlasts the other fakes.
    ScopedFakeClock m_clock;
    ui::ScopedFakeDevice m_device;
    media::ScopedFakeMedia m_media;
    ivra::test::FakeServices m_services { { .backend = ivra::test::FakeServices::Backend::None,
        .persistedState = true } };
    ui::Router *m_router = nullptr;
};

} // namespace ivra::onboarding::test
