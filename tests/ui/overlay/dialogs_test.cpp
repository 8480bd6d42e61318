/*
 * Tests how dialogs are laid out and how they close: from inside, by the barrier, by their route
 * or by a router moving elsewhere. The fixture shows a navigator with one page, home, from which
 * dialogs open as further routes on top. Where the result matters, collect() stores it in an
 * optional that stays empty while the dialog is open. After a close, settle() delivers the result,
 * and the fake clock is then advanced to run the leaving transition.
 */
#include "ui/navigation/ui_test_support.h"

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/sheets.h>

#include <core/clock.h>

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using ivra::test::collect;
using test::advance;
using test::settle;

// The fixed size lets the tests compute the dialog's exact place, and with it which points lie
// outside.
QWidget *fixedBox(int width, int height)
{
    auto *box = new QLabel(QStringLiteral("dialog"));
    box->setFixedSize(width, height);
    return box;
}

class DialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        navigator = new Navigator(&window);
        navigator->setGeometry(window.rect());
        navigator->show();
        home = new QLabel(QStringLiteral("home"));
        navigator->pushRoute(home, {});
    }

    ScopedFakeClock clock;
    test::TestWindow window;
    Navigator *navigator = nullptr;
    QWidget *home = nullptr;
};

TEST_F(DialogsTest, DialogCompletesWithHowItWasClosed)
{
    struct Case {
        const char *name;
        bool dismissible;
        std::function<void(QWidget *content)> close;
        // Value() is different from nothing: the dialog has closed but carries no value.
        std::optional<Value> expected; // nothing: still open
    };
    // The content's parent is the layer around it. A 200 by 100 box is centred at (100, 350), so
    // (2, 2) falls on the barrier.
    const auto tapBarrier
        = [](QWidget *content) { QTest::mouseClick(content->parentWidget(), Qt::LeftButton, {}, QPoint(2, 2)); };
    const Case cases[] = {
        { "popped from inside", true, [](QWidget *c) { Navigator::of(c)->pop(Value(true)); }, Value(true) },
        { "barrier tapped", true, tapBarrier, Value() },
        { "barrier tapped, not dismissible", false, tapBarrier, std::nullopt },
        { "tap inside the content", true,
            [](QWidget *c) { QTest::mouseClick(c->parentWidget(), Qt::LeftButton, {}, c->geometry().center()); },
            std::nullopt },
        { "Escape, not dismissible", false, [](QWidget *c) { QTest::keyClick(c, Qt::Key_Escape); }, std::nullopt },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget *content = fixedBox(200, 100);
        std::optional<Value> result;
        collect(showDialog(home, [content] { return content; }, { .barrierDismissible = c.dismissible }), &result);
        advance(*clock, DialogOptions::kTransitionMs);
        EXPECT_TRUE(home->isVisible()) << "the page stays visible behind the barrier";

        c.close(content);
        settle();
        // The clock has not moved since the close, so the result does not wait for the leaving
        // transition.
        EXPECT_EQ(result, c.expected);
        // A dialog that stayed open is removed here, so that the next case starts from home again.
        if (!c.expected)
            navigator->pop();
        advance(*clock, DialogOptions::kTransitionMs);
    }
}

TEST_F(DialogsTest, DialogsAreCentredAtTheirSizeAndGeneralDialogsFillTheArea)
{
    QWidget *box = fixedBox(200, 100);
    openDialog(home, [box] { return box; });
    // (400 - 200) / 2 = 100 and (800 - 100) / 2 = 350. The clock has not moved, so the place is
    // right from the opening on.
    EXPECT_EQ(box->geometry(), QRect(100, 350, 200, 100));

    QWidget *screen = new QLabel(QStringLiteral("thinking"));
    openDialog(
        home, [screen] { return screen; }, DialogOptions::general());
    EXPECT_EQ(screen->geometry(), window.rect());
}

TEST_F(DialogsTest, RemovingItsOwnDialogNeverClosesAnotherRoute)
{
    // The caller keeps the route of the dialog it opened and closes that route when its work
    // is done, whatever else happened on the navigator meanwhile.
    QPointer<Route> thinking = openDialog(
        home, [] { return new QLabel(QStringLiteral("thinking")); }, DialogOptions::general());
    // Closes "thinking" behind the back of the code that holds its route.
    navigator->pop();
    Route *other = openDialog(home, [] { return new QLabel(QStringLiteral("other")); });
    // With its own route gone the call reports false and leaves the dialog on top alone, where a
    // plain pop() would have closed that one.
    EXPECT_FALSE(navigator->removeRoute(thinking));
    EXPECT_EQ(navigator->currentRoute(), other);

    thinking = openDialog(
        home, [] { return new QLabel(QStringLiteral("thinking")); }, DialogOptions::general());
    Route *page = navigator->pushRoute(new QLabel(QStringLiteral("pushed meanwhile")), {});
    // The dialog now lies below the pushed page and is taken out from under it, without the page
    // being touched.
    EXPECT_TRUE(navigator->removeRoute(thinking));
    EXPECT_EQ(navigator->currentRoute(), page);
    // home, "other" and the pushed page.
    EXPECT_EQ(navigator->routes().size(), 3);
}

TEST_F(DialogsTest, GoClosesOpenSheetsAndDialogs)
{
    auto *router = new Router({ .routes = { { .name = QStringLiteral("_initialize"), .path = QStringLiteral("/") },
                                    { .name = QStringLiteral("dashboard"), .path = QStringLiteral("/dashboard") } } },
        &window);
    router->setGeometry(window.rect());
    router->show();
    // The router has a navigator of its own, so the sheet and the dialog open from its page and
    // not from the fixture's home.
    QWidget *page = router->navigator()->currentRoute()->page();
    std::optional<Value> sheet;
    std::optional<Value> dialog;
    collect(showModalBottomSheet(page, [] { return new QLabel(QStringLiteral("sheet")); }), &sheet);
    // Not dismissible by the barrier, which does not keep go() from closing it.
    collect(showDialog(page, [] { return new QLabel(QStringLiteral("dialog")); }, { .barrierDismissible = false }),
        &dialog);
    advance(*clock, SheetOptions::kEnterMs);

    router->go(QStringLiteral("/dashboard"));
    settle();
    // Both complete with an empty value, so code waiting on either one resumes.
    EXPECT_EQ(sheet, std::optional(Value()));
    EXPECT_EQ(dialog, std::optional(Value()));
    EXPECT_EQ(router->navigator()->routes().size(), 1);
    EXPECT_EQ(router->location(), QStringLiteral("/dashboard"));
}

} // namespace
} // namespace ivra::ui
