#include <core/clock.h>
#include <core/log.h>
#include <ui_kit/buttons/ff_button.h>
#include <ui_kit/buttons/ff_icon_button.h>

#include <QApplication>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QTest>

#include <gtest/gtest.h>
#include <ui/text/icons.h>

#include <stdexcept>

using namespace ivra;
using namespace ivra::kit;

namespace {

int g_started = 0;

QCoro::Task<> slowFailure()
{
    ++g_started;
    co_await delay(1000);
    throw std::runtime_error("upload refused");
}

QCoro::Task<> slowSuccess()
{
    ++g_started;
    co_await delay(1000);
}

class FFButtonTest : public ::testing::Test {
protected:
    void SetUp() override { g_started = 0; }
    ScopedFakeClock m_clock;
    LogCapture m_logs;
};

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
        const QSize idle = button->size();
        const QImage idleLook = button->grab().toImage();

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_TRUE(button->isLoading());
        EXPECT_EQ(button->size(), idle) << "the spinner keeps the label's room";
        EXPECT_NE(button->grab().toImage(), idleLook) << "the spinner replaces the label";

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(g_started, 1) << "a press while loading is ignored";

        m_clock->advance(999);
        EXPECT_TRUE(button->isLoading());
        m_clock->advance(1);
        EXPECT_FALSE(button->isLoading());
        EXPECT_EQ(button->size(), idle);

        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(g_started, 2) << "pressable again once done";
        m_clock->advance(1000);
    }
    EXPECT_TRUE(m_logs.contains(QStringLiteral("upload refused")));
}

TEST_F(FFButtonTest, ButtonGoneBeforeTheActionEnds)
{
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

    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(button->isLoading());
    EXPECT_EQ(g_started, 1);
    m_clock->advance(1000);
    EXPECT_FALSE(button->isLoading());

    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(button, &enter);
    EXPECT_EQ(button->iconColor(), QColor(Qt::yellow)) << "hover colour while hovered";
}

} // namespace
