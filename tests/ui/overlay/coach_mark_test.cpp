/*
 * Tests the coach mark, a layer over the whole window that explains named widgets step by step:
 * which steps it shows, where the description goes, how it ends and who holds the keyboard. The
 * fixture puts named buttons in a window. A test passes steps to start(), has collect() store the
 * mark's result in an optional, drives the mark by clicks, keys or calls, and runs settle() before
 * it reads the optional. True means the steps were gone through, false that the mark ended early
 * or had nothing to show.
 */
#include "ui/navigation/ui_test_support.h"

#include <ui/overlay/coach_mark.h>

#include <core/clock.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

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
        // Can be found by name but is not visible, so its step is passed over.
        addTarget(QStringLiteral("hidden"), QRect(0, 0, 10, 10))->hide();
    }

    QWidget *addTarget(const QString &key, const QRect &geometry)
    {
        auto *target = new QPushButton(key, &window);
        // Steps name their widget by this object name, so it must equal the key given to step().
        target->setObjectName(key);
        target->setGeometry(geometry);
        // The window is already on screen, and Qt keeps a child added to a visible parent hidden
        // until it is shown.
        target->show();
        return target;
    }

    // The card exists once the mark has run the builder, so its address comes back through
    // `content`, which must stay valid as long as the builder may run. Null means the caller does
    // not need it.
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

    // Declared before the window, so it is constructed first and destroyed last.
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

    // Steps passed over still count: index 0 is hidden, so the mark opens at 1.
    EXPECT_EQ(mark->currentIndex(), 1);
    EXPECT_EQ(mark->geometry(), window.rect());
    // The circle around the 56 px button reaches 28 + 14 below its centre; the card follows
    // after its padding.
    EXPECT_EQ(card->geometry(), QRect(20, 728 + 42 + 20, 360, 60));

    // A click away from the target moves on too, and past index 2, whose key no widget has.
    QTest::mouseClick(mark, Qt::LeftButton, {}, QPoint(200, 300));
    EXPECT_EQ(mark->currentIndex(), 3);
    // On the target itself the click also runs onTargetTap; this being the last step, the mark
    // completes.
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

// A keyboard user is held by the mark while it shows and handed back to the page after, however
// it ends.
TEST_F(CoachMarkTest, TheDescriptionHoldsTheKeyboardAndHandsItBack)
{
    enum class End { OwnButton, Escape, PageGoes };
    const struct {
        const char *name;
        End end;
        bool completed;
        bool focusBack; // else nobody has it
    } cases[] = {
        { "its button", End::OwnButton, true, true },
        { "escape", End::Escape, false, true },
        { "its page goes", End::PageGoes, false, false },
    };
    auto *field = new QLineEdit(&window);
    field->setGeometry(20, 20, 200, 30);
    field->show();
    QApplication::setActiveWindow(&window);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This is the focus the mark has to give back, so it must be set before start().
        field->setFocus();
        QPushButton *ok = nullptr;
        QPushButton *more = nullptr;
        CoachMarkTarget target = step(QStringLiteral("iconF6j0yd64"));
        target.content = [&ok, &more](CoachMark *mark) {
            auto *card = new QWidget;
            auto *column = new QVBoxLayout(card);
            ok = new QPushButton(QStringLiteral("Got it"), card);
            more = new QPushButton(QStringLiteral("More"), card);
            column->addWidget(ok);
            column->addWidget(more);
            // There is a single step, so next() completes the mark with true.
            QObject::connect(ok, &QPushButton::clicked, mark, &CoachMark::next);
            return card;
        };
        CoachMark *mark = CoachMark::start(&window, {}, { target });
        ASSERT_NE(mark, nullptr);
        std::optional<bool> result;
        collect(mark->result(), &result);
        EXPECT_TRUE(ok->hasFocus()) << "the first control of the description";

        // From ok the keys lead to more, round to ok, then backwards round to more.
        for (const Qt::Key key : { Qt::Key_Tab, Qt::Key_Tab, Qt::Key_Backtab }) {
            QTest::keyClick(QApplication::focusWidget(), key);
            EXPECT_TRUE(ok->hasFocus() || more->hasFocus()) << "nothing under the shade takes it";
        }
        EXPECT_TRUE(more->hasFocus()) << "Tab goes round";
        QTest::keyClick(more, Qt::Key_Backtab);
        ASSERT_TRUE(ok->hasFocus());

        switch (c.end) {
        case End::OwnButton:
            QTest::keyClick(ok, Qt::Key_Space);
            break;
        case End::Escape:
            QTest::keyClick(ok, Qt::Key_Escape);
            break;
        case End::PageGoes:
            // Completes with false like Escape, but leaves no widget focused.
            mark->finish();
            break;
        }
        settle();
        EXPECT_FALSE(window.findChild<CoachMark *>());
        EXPECT_EQ(result, std::optional(c.completed));
        EXPECT_EQ(QApplication::focusWidget(), c.focusBack ? field : nullptr);
    }
}

} // namespace
} // namespace ivra::ui
