/*
 * Checks the onboarding pages around the questionnaire: which widget a route opens, where its
 * buttons lead, and what happens as virtual time passes. The timed pages are stepped to one
 * millisecond before an expected change and then over it, so the starting point of each count
 * matters. Haptics are cleared just before the part being measured, which makes their number a
 * count of button presses or progress ticks. Fake video and permission services stand in for the
 * system and record what the pages asked of them.
 */
#include "legacy_fixture.h"

#include <legacy_pages/intro_vid_widget.h>
#include <legacy_pages/loading_page_widget.h>
#include <legacy_pages/lottie_interstitial.h>
#include <legacy_pages/notificaiton_widget.h>
#include <legacy_pages/questionnaire_widget.h>
#include <legacy_pages/reviews_widget.h>
#include <legacy_pages/sample_pages.h>
#include <shell/media/flutter_flow_video_player.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/pages/lottie_view.h>

#include <media/fake_video_player.h>

namespace ivra::legacy::test {
namespace {

class StaticPagesTest : public LegacyTest { };

// Opens pages as plain QWidget, which lets any page through, and then compares the exact class
// name. A wrong page is thus reported by its name instead of as a null pointer.
TEST_F(StaticPagesTest, EveryRouteOpensItsOwnPage)
{
    const QList<std::pair<QString, const QMetaObject *>> pages {
        { "extra1", &LottieInterstitial::staticMetaObject },
        { "extra10", &LottieInterstitial::staticMetaObject },
        { "postwelcomes", &LottieInterstitial::staticMetaObject },
        { "introVID?selected=true", &IntroVIDWidget::staticMetaObject },
        { "notificaiton", &NotificaitonWidget::staticMetaObject },
        { "reviews", &ReviewsWidget::staticMetaObject },
        { "loadingPage", &LoadingPageWidget::staticMetaObject },
        { "loadingPageCopy2", &LoadingPageWidget::staticMetaObject },
        { "getstarted", &GetstartedWidget::staticMetaObject },
        { "newOnboarding1", &NewOnboarding1Widget::staticMetaObject },
        { "project2", &Project2Widget::staticMetaObject },
        { "fyp", &FypWidget::staticMetaObject },
        { "q1?selected=false", &QuestionnaireWidget::staticMetaObject },
    };
    for (const auto &[location, type] : pages) {
        SCOPED_TRACE(location.toStdString());
        auto *page = open<QWidget>(u'/' + location);
        ASSERT_TRUE(page);
        EXPECT_STREQ(page->metaObject()->className(), type->className());
    }
    // A second pass over the interstitials checks that each one's animation really loaded, which
    // the class name cannot tell.
    for (const InterstitialPage &row : interstitialPages()) {
        auto *page = open<LottieInterstitial>(u'/' + QString::fromLatin1(row.route));
        ASSERT_TRUE(page && page->animation());
        EXPECT_TRUE(page->animation()->isLoaded()) << row.animation;
    }
}

// Takes the routes and their targets from interstitialPages(), so a row added there is tested too,
// provided the fixture has a route for its target.
TEST_F(StaticPagesTest, InterstitialsGoOnWithoutATransition)
{
    for (const InterstitialPage &row : interstitialPages()) {
        SCOPED_TRACE(row.route);
        auto *page = open<LottieInterstitial>(u'/' + QString::fromLatin1(row.route));
        ASSERT_TRUE(page);
        device->fakeHaptics().clear();
        click(page->button());
        ui::test::advance(*clock, 500);
        EXPECT_EQ(path(), u'/' + QString::fromLatin1(row.next));
        EXPECT_FALSE(cameWithFade());
        EXPECT_EQ(haptics(), 1u);
    }
}

// Plays the intro once per language, checking the video, the button's text and the moment at which
// the button starts to work.
TEST_F(StaticPagesTest, IntroVideoFollowsTheLanguageAndItsButtonUnlocksAfterTheTutorial)
{
    struct Case {
        const char *language;
        const char *video;
        QString locked;
        QString unlocked;
    };
    // French expects the English video and texts; Arabic alone has its own.
    const Case cases[] = {
        { "en", IntroVIDWidget::kVideo, "Tutorial Ends Soon...", "Continue" },
        { "fr", IntroVIDWidget::kVideo, "Tutorial Ends Soon...", "Continue" },
        { "ar", IntroVIDWidget::kArabicVideo, u"المقطع سينتهي قريبا..."_qs, u"اكمل"_qs },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        useLocale(QString::fromLatin1(c.language));
        // Uses go() directly because open() would let 500 ms pass and use up part of the count
        // measured below.
        router->go(QStringLiteral("/introVID?selected=false"));
        auto *page = shown<IntroVIDWidget>();
        ASSERT_TRUE(page);
        // The count's first step comes with the first frame, before any time passes.
        ui::test::settle();
        ui::test::settle();
        // Fixes the starting point: the number of waits below is right only from a counter of 1.
        ASSERT_EQ(page->model().counter, 1);
        auto *video = qobject_cast<media::FakeVideoPlayer *>(page->video()->player());
        ASSERT_TRUE(video);
        // Just the file name is compared, the part after the last slash, so the player may load
        // the video from another folder.
        EXPECT_TRUE(video->source().toLocalFile().endsWith(QString::fromLatin1(c.video).section(u'/', -1)));
        EXPECT_EQ(page->button()->text(), c.locked);

        // 271 waits of 120 ms after the first step.
        ui::test::advance(*clock, 271 * IntroVIDWidget::kStepMs - 1);
        EXPECT_FALSE(page->isUnlocked());
        click(page->button());
        // Runs what is due without moving time, so the unlocking stays exactly 1 ms away. With
        // steps of 120 ms, the clock is at 32519 of 32520 ms.
        ui::test::advance(*clock, 0);
        EXPECT_EQ(path(), "/introVID") << "a tap before the end does nothing";
        ui::test::advance(*clock, 1);
        EXPECT_TRUE(page->isUnlocked());
        EXPECT_EQ(page->model().counter, IntroVIDWidget::kUnlockAt);
        EXPECT_EQ(page->button()->text(), c.unlocked);
        click(page->button());
        ui::test::advance(*clock, 500);
        EXPECT_EQ(path(), "/extra1");
        EXPECT_TRUE(cameWithFade());
    }
}

// Both answers to the page's own prompt lead to the reviews, but Don't Allow must get there
// without a request to the system.
TEST_F(StaticPagesTest, NotificationPromptAsksTheSystemOnlyOnAllow)
{
    auto *page = open<NotificaitonWidget>(QStringLiteral("/notificaiton"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->promptTitle(), "\"IvraAI\" Would Like to Send You Notifications");
    click(page->dontAllowButton());
    ui::test::advance(*clock, 500);
    EXPECT_EQ(path(), "/reviews");
    EXPECT_TRUE(cameWithFade());
    EXPECT_TRUE(device->fakePermissions().requests().empty());

    // Granted or denied, the system's answer does not change where the student goes next.
    for (const auto answer : { ui::PermissionStatus::Denied, ui::PermissionStatus::Granted }) {
        device->fakePermissions().setRequestAnswer(ui::Permission::Notifications, answer);
        page = open<NotificaitonWidget>(QStringLiteral("/notificaiton"));
        ASSERT_TRUE(page);
        click(page->allowButton());
        ui::test::advance(*clock, 500);
        EXPECT_EQ(path(), "/reviews");
    }
    // The requests are never cleared in this test, so two means one for each Allow and none from
    // Don't Allow.
    EXPECT_EQ(device->fakePermissions().requests().size(), 2u);

    page = open<NotificaitonWidget>(QStringLiteral("/notificaiton"));
    click(page->backButton());
    ui::test::advance(*clock, 500);
    EXPECT_EQ(path(), "/q3");
    EXPECT_FALSE(router->canPop()) << "back replaces the location";
}

// Follows the count on its exact schedule: 100 steps in 8000 ms, or 80 ms a step. Halfway, at 4000
// ms, progress is near 50; at 7999 ms the loading page still shows, and at 8000 ms the closing
// page is on top.
TEST_F(StaticPagesTest, ReviewsShowTheCountToOneHundredThenTheClosingPage)
{
    auto *reviews = open<ReviewsWidget>(QStringLiteral("/reviews"));
    ASSERT_TRUE(reviews);
    EXPECT_TRUE(reviews->model().ready);
    device->fakeHaptics().clear();
    click(reviews->button());
    ui::test::advance(*clock, 100);
    EXPECT_EQ(path(), "/loadingPage");
    auto *loading = shown<LoadingPageWidget>();
    ASSERT_TRUE(loading);
    // Takes off the 100 ms already passed since the tap, so the check falls at 4000 ms.
    ui::test::advance(*clock, 4000 - 100);
    EXPECT_NEAR(loading->model().progress, 50, 2);
    ui::test::advance(*clock, 3999);
    EXPECT_EQ(path(), "/loadingPage");
    ui::test::advance(*clock, 1);
    EXPECT_EQ(path(), "/postwelcomes");
    EXPECT_EQ(loading->percentText(), "100%") << "the waiting page is underneath, full";
    EXPECT_DOUBLE_EQ(loading->barValue(), 1.0);
    // Counted from before the tap on the reviews button, so a haptic from that button would make
    // it 101.
    EXPECT_EQ(haptics(), 100u) << "one tick per step, none from Continue";
    // More time after the end must not carry the progress past kSteps.
    ui::test::advance(*clock, 2000);
    EXPECT_EQ(loading->model().progress, LoadingPageWidget::kSteps);
}

// The count outlives its page: ticks go on after the router has left, while the push at the end is
// dropped.
TEST_F(StaticPagesTest, ClosedPagesStopShowingButTheCountGoesOn)
{
    auto *reviews = open<ReviewsWidget>(QStringLiteral("/reviews"));
    ASSERT_TRUE(reviews);
    click(reviews->button());
    // At 80 ms a step, 25 of the 100 ticks fall in these 2000 ms and are then cleared, which
    // leaves 75.
    ui::test::advance(*clock, 2000);
    device->fakeHaptics().clear();
    // Going elsewhere closes the waiting page and the reviews under it.
    open<QWidget>(QStringLiteral("/start"));
    // Longer than the 75 * 80 = 6000 ms the count still needs, so its end, where the push would
    // come, is surely passed.
    ui::test::advance(*clock, 10'000);
    EXPECT_EQ(path(), "/start") << "the closing page is not pushed for a closed page";
    EXPECT_EQ(haptics(), 75u) << "the count's remaining ticks";
}

// Presses each button of the two kit types and expects neither a haptic nor a change of location.
TEST_F(StaticPagesTest, SamplePagesTakeNoTaps)
{
    for (const char *route : { "getstarted", "newOnboarding1", "project2", "fyp" }) {
        SCOPED_TRACE(route);
        auto *page = open<QWidget>(u'/' + QString::fromLatin1(route));
        ASSERT_TRUE(page);
        device->fakeHaptics().clear();
        for (QWidget *control : page->findChildren<kit::FFButtonWidget *>())
            click(control);
        for (QWidget *control : page->findChildren<kit::FlutterFlowIconButton *>())
            click(control);
        // Leaves time for a navigation to show in the location before it is checked.
        ui::test::advance(*clock, 500);
        EXPECT_EQ(path(), u'/' + QString::fromLatin1(route));
        EXPECT_EQ(haptics(), 0u);
    }
}

} // namespace
} // namespace ivra::legacy::test
