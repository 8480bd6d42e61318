#include "ui/navigation/ui_test_support.h"

#include <ui/overlay/coach_mark.h>

#include <core/clock.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using ivra::test::collect;
using test::settle;

class CoachMarkTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        plus = addTarget(QStringLiteral("iconF6j0yd64"), QRect(300, 700, 56, 56));
        other = addTarget(QStringLiteral("other"), QRect(20, 100, 80, 40));
        addTarget(QStringLiteral("hidden"), QRect(0, 0, 10, 10))->hide();
    }

    QWidget *addTarget(const QString &key, const QRect &geometry)
    {
        auto *target = new QPushButton(key, &window);
        target->setObjectName(key);
        target->setGeometry(geometry);
        target->show();
        return target;
    }

    static CoachMarkTarget step(const QString &key, QWidget **content = nullptr)
    {
        CoachMarkTarget target;
        target.key = key;
        target.content = [content](CoachMark *) {
            auto *card = new QLabel(QStringLiteral("card"));
            card->setFixedHeight(60);
            if (content)
                *content = card;
            return card;
        };
        return target;
    }

    ScopedFakeClock clock;
    test::TestWindow window;
    QWidget *plus = nullptr;
    QWidget *other = nullptr;
};

TEST_F(CoachMarkTest, GoesThroughTheTargetsItCanFindAndFinishes)
{
    QWidget *card = nullptr;
    int targetTaps = 0;
    CoachMarkTarget last = step(QStringLiteral("other"));
    last.onTargetTap = [&targetTaps] { ++targetTaps; };
    CoachMark *mark = CoachMark::start(&window, { .focusPadding = 14 },
        { step(QStringLiteral("hidden")), step(QStringLiteral("iconF6j0yd64"), &card), step(QStringLiteral("missing")),
            last });
    ASSERT_NE(mark, nullptr);
    std::optional<bool> result;
    collect(mark->result(), &result);

    EXPECT_EQ(mark->currentIndex(), 1);
    EXPECT_EQ(mark->geometry(), window.rect());
    // The circle around the 56 px button reaches 28 + 14 below its centre; the card follows
    // after its padding.
    EXPECT_EQ(card->geometry(), QRect(20, 728 + 42 + 20, 360, 60));

    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(mark->currentIndex(), 3);
    QTest::mouseClick(mark, Qt::LeftButton, {}, other->geometry().center());
    settle();
    EXPECT_EQ(targetTaps, 1);
    EXPECT_EQ(result, std::optional(true));
}

TEST_F(CoachMarkTest, SkippingOrHavingNothingToShowCompletesWithFalse)
{
    CoachMark *mark = CoachMark::start(&window, {}, { step(QStringLiteral("iconF6j0yd64")) });
    std::optional<bool> skipped;
    collect(mark->result(), &skipped);
    mark->skip();
    settle();
    EXPECT_EQ(skipped, std::optional(false));

    std::optional<bool> nothing;
    collect(showCoachMark(&window, {}, { step(QStringLiteral("hidden")) }), &nothing);
    settle();
    EXPECT_EQ(nothing, std::optional(false));
}

} // namespace
} // namespace ivra::ui
