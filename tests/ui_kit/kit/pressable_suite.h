#pragma once

// The checks every pressable passes, as a parameterised suite: a test binary includes this once
// and instantiates PressableTest with rows of its own layer's widgets.

#include "ui/navigation/ui_test_support.h"

#include <ui_kit/kit/colors.h>
#include <ui_kit/kit/pressable.h>

#include <core/clock.h>
#include <ui/device/fake_device.h>

#include <QAccessible>
#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ivra::kit::test {

// One pressable: how to build it (and what owns it) in the window with the owner's callback
// wired to onTap, and how it should be named and felt.
struct PressableCase {
    const char *name;
    std::function<QWidget *(QWidget *window, std::function<void()> onTap)> make;
    QString accessibleName;
    std::optional<ui::HapticKind> haptic;
};

// What a row's widget feels its taps with: the fake device each test installs.
inline ui::Haptics *installedHaptics()
{
    return &ui::device().haptics();
}

inline void PrintTo(const PressableCase &c, std::ostream *out)
{
    *out << c.name;
}

inline std::string pressableCaseName(const ::testing::TestParamInfo<PressableCase> &info)
{
    return info.param.name;
}

class PressableTest : public ::testing::TestWithParam<PressableCase> {
protected:
    void SetUp() override
    {
        // A field before the widget in the focus chain, as on a form.
        m_field = new QLineEdit(&m_window);
        m_field->setGeometry(10, 10, 200, 30);
        m_field->show();
        m_button = qobject_cast<IvraPressable *>(GetParam().make(&m_window, [this] { ++m_taps; }));
        ASSERT_NE(m_button, nullptr);
        QApplication::setActiveWindow(&m_window);
        ui::test::advance(*m_clock, 1000); // entrance animations end
        m_clicks = std::make_unique<QSignalSpy>(m_button, &QAbstractButton::clicked);
    }

    [[nodiscard]] QPoint centre() const { return m_button->rect().center(); }
    [[nodiscard]] std::vector<ui::HapticKind> felt() { return m_device->fakeHaptics().calls(); }
    // The haptic one tap should give.
    [[nodiscard]] std::vector<ui::HapticKind> oneTap() const
    {
        return GetParam().haptic ? std::vector { *GetParam().haptic } : std::vector<ui::HapticKind> {};
    }

    ScopedFakeClock m_clock;
    ui::ScopedFakeDevice m_device;
    ui::test::TestWindow m_window;
    QLineEdit *m_field = nullptr;
    IvraPressable *m_button = nullptr;
    std::unique_ptr<QSignalSpy> m_clicks;
    int m_taps = 0;
};

TEST_P(PressableTest, AClickInsideTapsOnceAndLettingGoOutsideDoesNot)
{
    QTest::mousePress(m_button, Qt::LeftButton, {}, centre());
    ui::test::advance(*m_clock, 300);
    EXPECT_TRUE(m_button->isDown());
    EXPECT_DOUBLE_EQ(m_button->press(), 1);
    const QPoint outside(-20, centre().y());
    QTest::mouseMove(m_button, outside);
    ui::test::advance(*m_clock, 300);
    EXPECT_DOUBLE_EQ(m_button->press(), 0) << "sliding off lets go";
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, outside);
    // Let go outside with no move on the way.
    QTest::mousePress(m_button, Qt::LeftButton, {}, centre());
    QTest::mouseRelease(m_button, Qt::LeftButton, {}, outside);
    ui::test::advance(*m_clock, 300);
    EXPECT_EQ(m_clicks->count(), 0);
    EXPECT_EQ(m_taps, 0);
    EXPECT_DOUBLE_EQ(m_button->press(), 0);
    EXPECT_TRUE(felt().empty());

    QTest::mouseClick(m_button, Qt::LeftButton, {}, centre());
    EXPECT_EQ(m_clicks->count(), 1);
    EXPECT_EQ(m_taps, 1);
    EXPECT_EQ(felt(), oneTap());
}

TEST_P(PressableTest, SpaceEnterAndReturnActivateItAndAreFelt)
{
    for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter }) {
        m_device->fakeHaptics().clear();
        const qsizetype before = m_clicks->count();
        QTest::keyClick(m_button, key);
        EXPECT_EQ(m_clicks->count(), before + 1) << key;
        EXPECT_EQ(felt(), oneTap()) << key;
    }
    EXPECT_EQ(m_taps, 3);
}

TEST_P(PressableTest, DisabledItTakesNothing)
{
    // Disabled with what holds it: a disabled child of an enabled pressable passes its taps on.
    QWidget *owner = m_button;
    while (owner->parentWidget() != &m_window)
        owner = owner->parentWidget();
    owner->setEnabled(false);
    QTest::mouseClick(m_button, Qt::LeftButton, {}, centre());
    QTest::keyClick(m_button, Qt::Key_Space);
    QTest::keyClick(m_button, Qt::Key_Return);
    ui::test::advance(*m_clock, 300);
    EXPECT_EQ(m_clicks->count(), 0);
    EXPECT_EQ(m_taps, 0);
    EXPECT_DOUBLE_EQ(m_button->press(), 0);
    EXPECT_TRUE(felt().empty());
}

TEST_P(PressableTest, TabBringsTheFocusAndItsRingButAClickLeavesTheFieldFocused)
{
    m_field->setFocus();
    ASSERT_TRUE(m_field->hasFocus());
    QTest::mouseClick(m_button, Qt::LeftButton, {}, centre());
    EXPECT_TRUE(m_field->hasFocus()) << "typing goes on after a tap";
    EXPECT_FALSE(m_button->isFocusRingShown());

    for (int i = 0; i < 8 && !m_button->hasFocus(); ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    ASSERT_TRUE(m_button->hasFocus());
    EXPECT_TRUE(m_button->isFocusRingShown());
    // The ring runs along the edge of what it shows, over whatever the widget holds.
    const QImage shot = m_button->grab().toImage();
    const QRect area = m_button->rect();
    const QColor edge = shot.pixelColor(area.left() + 1, area.center().y());
    EXPECT_LE(std::abs(edge.red() - kPeriwinkle.red()) + std::abs(edge.green() - kPeriwinkle.green())
            + std::abs(edge.blue() - kPeriwinkle.blue()),
        12)
        << qPrintable(edge.name());

    m_field->setFocus();
    EXPECT_FALSE(m_button->isFocusRingShown());
}

TEST_P(PressableTest, AssistiveTechnologyFindsANamedButton)
{
    EXPECT_EQ(m_button->accessibleName(), GetParam().accessibleName);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(m_button);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), GetParam().accessibleName);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
}

} // namespace ivra::kit::test
