/*
 * Tests that afterFirstFrame() runs its callback a single time, after the window itself has
 * painted, and drops it if the window or the context object is destroyed first. The windows count
 * their own paints, and settle() turns the real event loop, since no fake clock is involved here.
 */
#include <ui/paint/first_frame.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace ivra::ui;

namespace {

class CountingWindow final : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override
    {
        ++paints;
        QPainter(this).fillRect(rect(), Qt::white);
    }
};

// Paints itself into an image as it shows, as a page taking a picture of itself does.
class SelfPicturing final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void showEvent(QShowEvent *) override
    {
        QImage picture(size(), QImage::Format_ARGB32_Premultiplied);
        // Runs paintEvent() into the image while the window is still being shown, so painting
        // happens before there is a frame. The picture itself is thrown away.
        render(&picture);
    }
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), Qt::blue); }
};

void settle()
{
    // Showing and painting may take several turns of the event loop, so one call might not be
    // enough.
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

TEST(FirstFrameTest, CallsOnceWhenTheWindowHasReachedTheScreen)
{
    CountingWindow window;
    window.resize(120, 80);
    new SelfPicturing(&window);
    QObject context;
    std::vector<int> paintsSeen;
    // Stores the paint count at the moment of the call: the vector's size tells how often it was
    // called, its entry whether the window had painted by then.
    afterFirstFrame(&window, &context, [&] { paintsSeen.push_back(window.paints); });

    window.show();
    EXPECT_TRUE(paintsSeen.empty()) << "a picture taken as the window shows is not a frame";
    settle();
    ASSERT_EQ(paintsSeen.size(), 1U);
    EXPECT_GE(paintsSeen.front(), 1) << "called before the window itself painted";

    // Showing the window again is not another first frame.
    window.hide();
    window.show();
    settle();
    EXPECT_EQ(paintsSeen.size(), 1U);
}

TEST(FirstFrameTest, NothingIsCalledOnceTheContextOrTheWindowIsGone)
{
    int calls = 0;
    {
        CountingWindow window;
        auto context = std::make_unique<QObject>();
        afterFirstFrame(&window, context.get(), [&] { ++calls; });
        window.show();
        // Destroyed before the event loop has turned, so the callback is still pending when its
        // context goes.
        context.reset();
        settle();
    }
    {
        auto window = std::make_unique<CountingWindow>();
        QObject context;
        afterFirstFrame(window.get(), &context, [&] { ++calls; });
        window->show();
        // The same with the window gone and the context still alive.
        window.reset();
        settle();
    }
    EXPECT_EQ(calls, 0);
}

} // namespace
