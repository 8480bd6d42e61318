/*
 * Drives the two button widgets with simulated mouse clicks against a fake clock, so an action
 * that lasts a second can be looked at just before and just after its end without waiting. Two
 * coroutines serve as the actions; both count their starts in one global, and the tests judge a
 * press by that count and by the loading state. The clock has to be advanced by hand, or a pending
 * action never ends. A failing action is followed through the captured log.
 */
#include <core/clock.h>
#include <core/log.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>
#include <ui_kit/kit/box_decoration.h>
#include <ui_kit/kit/held_shadows.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>
#include <ui/text/icons.h>

#include <stdexcept>

using namespace ivra;
using namespace ivra::kit;

namespace {

// Counts starts, not ends: the coroutines raise it before they first suspend, so a press shows
// here while the clock still stands.
int g_started = 0;

// The throw comes once the clock has moved 1000 ms, when the click that began the action has long
// returned, so it cannot surface in the mouse handler.
QCoro::Task<> slowFailure()
{
    ++g_started;
    co_await delay(1000);
    throw std::runtime_error("upload refused");
}

// Lasts as long as the failing action, so both go through the same 999 + 1 steps.
QCoro::Task<> slowSuccess()
{
    ++g_started;
    co_await delay(1000);
}

class FFButtonTest : public ::testing::Test {
protected:
    // The counter is a global and outlives the fixture object that gtest builds per test.
    void SetUp() override { g_started = 0; }
    ScopedFakeClock m_clock;
    LogCapture m_logs;
};

// Both outcomes take the same path: an exception must end the loading state just as a normal
// return does.
TEST_F(FFButtonTest, SpinnerWhileTheActionRunsFailedOrNot)
{
    for (AsyncAction action : { AsyncAction(&slowFailure), AsyncAction(&slowSuccess) }) {
        g_started = 0;
        QWidget window;
        auto *layout = new QHBoxLayout(&window);
        auto *button = new FFButtonWidget(&window, QStringLiteral("Continue with e-mail"), action, { .height = 44 });
        layout->addWidget(button);
        layout->addStretch();
        window.resize(600, 100);
        window.show();
        // Taken before the click, as the baseline for the size and the look while loading.
        const QSize idle = button->size();
        const QImage idleLook = button->grab().toImage();

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(button->isLoading());
        EXPECT_EQ(button->size(), idle) << "the spinner keeps the label's room";
        EXPECT_NE(button->grab().toImage(), idleLook) << "the spinner replaces the label";

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(g_started, 1) << "a press while loading is ignored";

        // Steps to either side of the end: at 999 the delay is still pending, at 1000 the button
        // is idle again.
        m_clock->advance(999);
        EXPECT_TRUE(button->isLoading());
        m_clock->advance(1);
        EXPECT_FALSE(button->isLoading());
        EXPECT_EQ(button->size(), idle);

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(g_started, 2) << "pressable again once done";
        // Ends the second run within this round; left pending, it would finish during the next
        // round's advance, after its window is gone.
        m_clock->advance(1000);
    }
    EXPECT_TRUE(m_logs.contains(QStringLiteral("upload refused")));
}

TEST_F(FFButtonTest, ButtonGoneBeforeTheActionEnds)
{
    // Has no parent, because the test deletes it itself in the middle of the action.
    auto *button = new FFButtonWidget(nullptr, QStringLiteral("Save"), &slowFailure, { .height = 40, .width = 120 });
    button->show();
    QTest::mouseClick(button, Qt::LeftButton);
    delete button;
    m_clock->advance(1000); // the action finishes into a destroyed button without touching it
    EXPECT_EQ(g_started, 1);
}

TEST_F(FFButtonTest, FixedWidthNoActionAndNoIndicator)
{
    QWidget window;
    auto *fixed = new FFButtonWidget(
        &window, QStringLiteral("A rather long label for this button"), &slowSuccess, { .height = 40, .width = 120 });
    // An empty action is what disables this button; nothing else in its arguments does.
    auto *disabled = new FFButtonWidget(&window, QStringLiteral("Later"), {});
    auto *direct = new FFButtonWidget(&window, QStringLiteral("Go"), &slowSuccess, {}, std::nullopt, false);
    window.show();
    EXPECT_EQ(fixed->width(), 120);

    EXPECT_FALSE(disabled->isEnabled());
    QTest::mouseClick(disabled, Qt::LeftButton);
    EXPECT_EQ(g_started, 0);

    QTest::mouseClick(direct, Qt::LeftButton);
    QTest::mouseClick(direct, Qt::LeftButton);
    EXPECT_FALSE(direct->isLoading());
    EXPECT_EQ(g_started, 2) << "without the indicator every press runs the action";
    // Lets both running actions end while the window still stands.
    m_clock->advance(1000);
}

// What lies under an elevated button's shadow: it counts the presses that reach it.
class Ground final : public QWidget {
public:
    using QWidget::QWidget;
    // Raised on the press, so one click adds one.
    int presses = 0;

    // Set up by an initialiser, since the inherited constructors have no body to do it in.
    HeldShadows *shadows = new HeldShadows(this);

protected:
    // Does not call the base, which would ignore the event and pass it on to the parent window.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void paintEvent(QPaintEvent *event) override
    {
        // White goes down first: the test tells shadow from ground by comparing pixels with pure
        // white.
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        shadows->paint(painter, event->region());
    }
};

// An elevated button casts a shadow, which what holds it paints: the button is its box, placed
// where a flat one's would be, the shadow shows below it and has faded out by the edge of what it
// says it casts (at the higher elevation), and a press in the shadow reaches what lies under it,
// not the button.
TEST_F(FFButtonTest, ElevatedButtonsShadowLiesUnderItAndTakesNoPress)
{
    QWidget window;
    window.resize(300, 200);
    auto *ground = new Ground(&window);
    ground->setGeometry(window.rect());
    auto *column = new QVBoxLayout(ground);
    column->setContentsMargins(40, 40, 40, 40);
    auto *button = new FFButtonWidget(ground, QStringLiteral("Go"), &slowSuccess,
        { .elevation = 4, .height = 40, .width = 120, .hoverElevation = 8 }, std::nullopt, false);
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    // Without this the ground's paint has no shadow to draw for the button.
    ground->shadows->cast(button);
    window.show();
    QApplication::processEvents();

    // The margins leave 300 - 80 = 220 in width, so a centred 120 starts at 40 + 50 = 90.
    const QRect box(90, 40, 120, 40);
    EXPECT_EQ(button->geometry(), box);
    // Measured for the hover elevation of 8 although the button rests at 4, so the cast area
    // already covers the larger shadow.
    const QMargins room = roundedOut(shadowExtent({ { Qt::black, QPointF(0, 4), 16, 0 } }));
    EXPECT_EQ(button->castArea(), button->rect().marginsAdded(room)) << "the higher elevation's";

    const QImage shown = window.grab().toImage();
    // QRect::bottom() is the last row inside, here 79, so this samples row 82.
    EXPECT_LT(shown.pixelColor(box.center().x(), box.bottom() + 3).lightness(), 250) << "the shadow below the box";
    EXPECT_EQ(shown.pixelColor(box.center().x(), box.bottom() + room.bottom()), QColor(Qt::white));

    // Sent to the window and not to a widget, so that Qt's own hit test picks the receiver.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(box.center().x(), box.bottom() + 5));
    EXPECT_EQ(ground->presses, 1);
    EXPECT_EQ(g_started, 0) << "a press in the shadow's room";
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, box.center());
    EXPECT_EQ(g_started, 1);
    EXPECT_EQ(ground->presses, 1);
    m_clock->advance(1000);
}

TEST_F(FFButtonTest, IconButtonSharesThePressRules)
{
    QWidget window;
    auto *button
        = new FlutterFlowIconButton(&window, { .codePoint = icons::round::kArrowBack, .color = Qt::white, .size = 24 },
            &slowFailure, { .buttonSize = 48, .hoverIconColor = Qt::yellow, .showLoadingIndicator = true });
    window.show();
    EXPECT_EQ(button->size(), QSize(48, 48));
    EXPECT_EQ(button->iconColor(), QColor(Qt::white));

    // The second click falls into the loading time and must not start another run.
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isLoading());
    EXPECT_EQ(g_started, 1);
    m_clock->advance(1000);
    EXPECT_FALSE(button->isLoading());

    // The event is sent by hand, so the hover does not depend on where the real cursor is.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->iconColor(), QColor(Qt::yellow)) << "hover colour while hovered";
}

} // namespace
