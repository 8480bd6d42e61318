/*
 * Checks a switcher that fades from one child widget to the next, told apart by a key. A new key
 * starts a fade, while the same key swaps the widget at once. The tests follow opacity, child
 * count and painted pixels on a fake clock, and use QPointer, which turns null when its widget is
 * deleted, to see when an old child goes.
 */
#include <ui/animation/cross_fade_switcher.h>

#include <core/clock.h>

#include <QCoreApplication>
#include <QImage>
#include <QPointer>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::ui;

namespace {

// The widget has no parent and the caller never deletes it unless it means to: the switcher takes
// it over. Without the auto-fill flag a child widget would not paint its palette's window colour,
// and the pixel checks would see nothing of it.
QWidget *filled(Qt::GlobalColor colour)
{
    auto *widget = new QWidget;
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    return widget;
}

// Starts fast and slows down, so half way through a fade the incoming child is above 0.5 while the
// linear outgoing one is at 0.5.
const Curve kSwitchIn = Curve::cubic(0.0, 0.0, 0.58, 1.0);

} // namespace

TEST(CrossFadeSwitcherTest, SplashToPageCrossFadesOver450ms)
{
    ScopedFakeClock fake;
    CrossFadeSwitcher switcher(nullptr, 450, kSwitchIn, Curves::linear);
    switcher.resize(100, 100);
    QPointer<QWidget> splash = filled(Qt::red);
    QPointer<QWidget> page = filled(Qt::blue);

    switcher.setChild(splash, QStringLiteral("splash"));
    EXPECT_EQ(switcher.opacityOf(splash), 1.0); // the first child appears at once
    switcher.setChild(page, QStringLiteral("page"));
    EXPECT_EQ(switcher.currentChild(), page);
    EXPECT_EQ(switcher.currentKey(), QStringLiteral("page"));

    fake->advance(225);
    // The last frame before 225 ms is at 224 ms, slightly short of half, hence the tolerance.
    EXPECT_NEAR(switcher.opacityOf(splash), 0.5, 0.02);
    EXPECT_NEAR(switcher.opacityOf(page), kSwitchIn.transform(0.5), 0.02);
    EXPECT_EQ(switcher.childCount(), 2);
    // Both are painted, blended.
    const QColor mid = switcher.grab().toImage().pixelColor(50, 50);
    EXPECT_GT(mid.red(), 40);
    EXPECT_GT(mid.blue(), 40);

    fake->advance(225);
    // The old child is deleted by the end of its fade, not just hidden.
    EXPECT_TRUE(splash.isNull());
    EXPECT_EQ(switcher.childCount(), 1);
    EXPECT_EQ(switcher.opacityOf(page), 1.0);
    EXPECT_EQ(page->geometry(), QRect(0, 0, 100, 100));
    EXPECT_EQ(switcher.grab().toImage().pixelColor(50, 50), QColor(Qt::blue));
}

TEST(CrossFadeSwitcherTest, SameKeySwapsInPlaceAndInterruptedFadeReversesWithoutAJump)
{
    ScopedFakeClock fake;
    CrossFadeSwitcher switcher(nullptr, 400, kSwitchIn, Curves::linear);
    QPointer<QWidget> first = filled(Qt::red);
    QPointer<QWidget> again = filled(Qt::green);
    switcher.setChild(first, QStringLiteral("splash"));
    switcher.setChild(again, QStringLiteral("splash"));
    // The key is unchanged, so there is no fade: the first widget is already deleted when the call
    // returns.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(switcher.opacityOf(again), 1.0);
    EXPECT_EQ(switcher.childCount(), 1);

    QPointer<QWidget> page = filled(Qt::blue);
    switcher.setChild(page, QStringLiteral("page"));
    fake->advance(160);
    const double shown = switcher.opacityOf(page);
    QPointer<QWidget> other = filled(Qt::yellow);
    switcher.setChild(other, QStringLiteral("other"));
    EXPECT_DOUBLE_EQ(switcher.opacityOf(page), shown);
    // The green widget is still fading out, 160 of 400 ms in, beside the page and the new child.
    EXPECT_EQ(switcher.childCount(), 3);

    fake->advance(160); // the page had run 160 ms in, so it is out after 160 ms back
    EXPECT_TRUE(page.isNull());
    // A null child leaves nothing current, and the last one fades out like any other.
    switcher.setChild(nullptr, QString());
    EXPECT_EQ(switcher.currentChild(), nullptr);
    fake->advance(400);
    EXPECT_EQ(switcher.childCount(), 0);
    EXPECT_TRUE(other.isNull());
}

// A child deleted by its own page mid-fade, then the switcher closed with the next fade still
// running: nothing outlives them and the clock running on touches nothing.
TEST(CrossFadeSwitcherTest, ChildrenAndTheSwitcherDeletedMidFadeLeaveNothingBehind)
{
    ScopedFakeClock fake;
    QWidget window;
    window.resize(100, 100);
    window.show();
    auto *switcher = new CrossFadeSwitcher(&window, 400, kSwitchIn, Curves::linear);
    switcher->resize(100, 100);
    QWidget *first = filled(Qt::red);
    switcher->setChild(first, QStringLiteral("first"));
    switcher->setChild(filled(Qt::blue), QStringLiteral("second"));
    fake->advance(100);
    window.grab();
    // Deleted behind the switcher's back, which must drop it from the fade before the next frame
    // or paint.
    delete first;
    fake->advance(100);
    window.grab();
    switcher->setChild(filled(Qt::green), QStringLiteral("third"));
    fake->advance(100);
    delete switcher;
    // Objects released with deleteLater wait for an event loop, which this test does not run, so
    // they are flushed by hand before counting what is left.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.findChildren<QObject *>().isEmpty()) << "a frame or its run outlived the switcher";
    fake->advance(400);
    window.grab();
}
