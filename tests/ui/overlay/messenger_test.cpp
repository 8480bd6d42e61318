/*
 * Tests when snack bars appear, queue and leave, where messages sit in the window and how a
 * messenger is found. The fixture's messenger works on one window, and the fake clock moves
 * durations and fades on by exact amounts. A snack bar stops being the current one as soon as it
 * starts to leave, while its widget lives on until the fade is over, so the tests check the two
 * separately.
 */
#include "ui/navigation/ui_test_support.h"

#include <ui/overlay/message_view.h>
#include <ui/overlay/messenger.h>

#include <core/clock.h>

#include <QLabel>
#include <QPointer>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using test::advance;

constexpr int kFadeMs = MessageView::kFadeMs;

class MessengerTest : public ::testing::Test {
protected:
    ScopedFakeClock clock;
    test::TestWindow window;
    // Takes the window's address, so it has to stay declared after it.
    Messenger *messenger = new Messenger(&window);
};

TEST_F(MessengerTest, HideCurrentThenShowReplacesAtOnceAndTheNewOneLeavesAfterItsDuration)
{
    messenger->showSnackBar(QStringLiteral("first"));
    // A QPointer turns null when the widget is destroyed, which is how the end of the fade is seen
    // below.
    QPointer<QWidget> first = messenger->currentSnackBar();
    advance(*clock, 1000);

    messenger->hideCurrentSnackBar();
    messenger->showSnackBar(QStringLiteral("second"));
    QPointer<QWidget> second = messenger->currentSnackBar();
    ASSERT_TRUE(second);
    EXPECT_NE(second, first);
    EXPECT_TRUE(second->isVisible());
    advance(*clock, kFadeMs);
    EXPECT_FALSE(first);

    // kFadeMs has already passed since "second" appeared, so this brings it to 3999 ms, one short
    // of the default 4000.
    advance(*clock, 4000 - kFadeMs - 1);
    EXPECT_EQ(messenger->currentSnackBar(), second);
    advance(*clock, 1);
    EXPECT_EQ(messenger->currentSnackBar(), nullptr);
    advance(*clock, kFadeMs);
    EXPECT_FALSE(second);
}

TEST_F(MessengerTest, SnackBarsQueueBehindTheOneOnScreen)
{
    messenger->showSnackBar(QStringLiteral("first"), { .durationMs = 2000 });
    QWidget *first = messenger->currentSnackBar();
    messenger->showSnackBar(QStringLiteral("second"));
    EXPECT_EQ(messenger->currentSnackBar(), first);
    // The queued bar is current as soon as the first one's time is up, without a wait for its
    // fade.
    advance(*clock, 2000);
    ASSERT_NE(messenger->currentSnackBar(), nullptr);
    EXPECT_EQ(static_cast<QLabel *>(messenger->currentSnackBar())->text(), QStringLiteral("second"));
}

TEST_F(MessengerTest, ASnackBarWithoutADurationStaysUntilHidden)
{
    // A duration of 0 means no time limit, not an immediate end.
    messenger->showSnackBar(QStringLiteral("lasting"), { .durationMs = 0 });
    QWidget *lasting = messenger->currentSnackBar();
    advance(*clock, 10 * 60 * 1000);
    EXPECT_EQ(messenger->currentSnackBar(), lasting);
    messenger->hideCurrentSnackBar();
    EXPECT_EQ(messenger->currentSnackBar(), nullptr);
}

TEST_F(MessengerTest, MessagesSitAtTheirEdgeOfTheWindow)
{
    auto *floating = new QLabel(QStringLiteral("floating"));
    floating->setFixedHeight(40);
    messenger->showSnackBar(floating, { .margin = QMargins(16, 0, 16, 90), .padding = QMargins() });
    // The parent is the view placed in the window. With no padding it is as high as the label, and
    // the side margins leave 400 - 32 = 368 of width.
    EXPECT_EQ(floating->parentWidget()->geometry(), QRect(16, 800 - 90 - 40, 368, 40));

    auto *toast = new QLabel(QStringLiteral("toast"));
    toast->setFixedSize(120, 30);
    messenger->showToast(toast, { .position = ToastOptions::Position::Top });
    // Centred by its own width: (400 - 120) / 2 = 140.
    EXPECT_EQ(toast->parentWidget()->geometry(), QRect(140, 50, 120, 30));

    window.resize(600, 800);
    // The view follows the window: 600 - 32 = 568, at the same distance from the bottom.
    EXPECT_EQ(floating->parentWidget()->geometry(), QRect(16, 800 - 90 - 40, 568, 40));
}

TEST_F(MessengerTest, FoundFromAnyWidgetOfItsWindowAndGlobally)
{
    auto *inner = new QWidget(new QWidget(&window));
    EXPECT_EQ(Messenger::of(inner), messenger);
    EXPECT_EQ(Messenger::global(), messenger);
    QWidget elsewhere;
    EXPECT_EQ(Messenger::of(&elsewhere), nullptr);
}

} // namespace
} // namespace ivra::ui
