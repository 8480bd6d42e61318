/*
 * Checks that focusOnOpen gives a field the keyboard focus once its route has opened, and leaves
 * the focus alone if something that should keep it happened first. A test pushes the page, calls
 * focusOnOpen, changes something, and only then lets the event loop run with settle and reads the
 * window's focus widget. The push moves the focus itself, so the change has to come after it and
 * before settle.
 */
#include "ui_test_support.h"

#include <ui/navigation/focus_on_open.h>
#include <ui/navigation/navigator.h>

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace ivra::ui {
namespace {

using test::settle;

// A page with the field to focus, another field and a button.
struct TypingPage {
    QWidget *page = new QWidget;
    QLineEdit *field = new QLineEdit(page);
    QLineEdit *other = new QLineEdit(page);
    QPushButton *button = new QPushButton(QStringLiteral("Type"), page);

    TypingPage()
    {
        auto *column = new QVBoxLayout(page);
        column->addWidget(field);
        column->addWidget(other);
        column->addWidget(button);
    }
};

class FocusOnOpenTest : public ::testing::Test {
protected:
    // Deletes the navigator of the previous call, so each table row starts from a single home
    // route. A pointer kept from an earlier call is dangling after the next one.
    Navigator *navigator()
    {
        delete m_navigator;
        m_navigator = test::showNavigator(window);
        m_navigator->pushRoute(new QLabel(QStringLiteral("home")), {});
        return m_navigator;
    }

    // Declared before the window, so it is destroyed after it and the fake time lasts as long as
    // the widgets do.
    ScopedFakeClock clock;
    test::TestWindow window;

private:
    Navigator *m_navigator = nullptr;
};

TEST_F(FocusOnOpenTest, TheFieldTakesTheFocusAfterItsRouteUnlessSomethingElseShouldKeepIt)
{
    // A focused button gives way to the field, since nothing is being typed there, but another
    // line edit keeps the focus. An empty function means that nothing happens in between.
    const struct {
        const char *name;
        std::function<void(Navigator *, TypingPage &)> meanwhile;
        bool focused;
    } cases[] = {
        { "on screen", {}, true },
        { "from a button the keyboard pressed", [](Navigator *, TypingPage &p) { p.button->setFocus(); }, true },
        { "another field is typed in", [](Navigator *, TypingPage &p) { p.other->setFocus(); }, false },
        { "covered by a dialog",
            [](Navigator *n, TypingPage &) {
                // The dialog becomes the current route, so the field's page is no longer the one
                // in use.
                n->pushRoute(new QLabel(QStringLiteral("dialog")), { .kind = RouteOptions::Kind::Dialog });
            },
            false },
        { "hidden again", [](Navigator *, TypingPage &p) { p.field->hide(); }, false },
        { "disabled", [](Navigator *, TypingPage &p) { p.field->setEnabled(false); }, false },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Navigator *n = navigator();
        TypingPage p;
        n->pushRoute(p.page, {});
        focusOnOpen(p.field);
        EXPECT_NE(window.focusWidget(), p.field) << "the push gives the route the focus first";
        if (c.meanwhile)
            c.meanwhile(n, p);
        settle();
        EXPECT_EQ(window.focusWidget() == p.field, c.focused);
    }
}

TEST_F(FocusOnOpenTest, AHiddenFieldTakesTheFocusWhenItFirstShowsAndOnlyThen)
{
    Navigator *n = navigator();
    TypingPage p;
    // Hidden before the push, so the request has to wait for the first show instead of lapsing
    // when the event loop runs.
    p.field->hide();
    n->pushRoute(p.page, {});
    focusOnOpen(p.field);
    settle();
    EXPECT_NE(window.focusWidget(), p.field);

    p.field->show();
    settle();
    EXPECT_EQ(window.focusWidget(), p.field);

    // The focus is moved away before the second show; if the request were still waiting, the field
    // would take it back from the button.
    p.button->setFocus();
    p.field->hide();
    p.field->show();
    settle();
    EXPECT_EQ(window.focusWidget(), p.button) << "once only";
}

// The test window is exposed and active from its start, not whenever the event loop next turns:
// its frames are painted and what a test focuses has the keys at once, so cached pictures, focus
// rings and carets show the same in every run.
TEST(TestWindowTest, IsPaintedAndHasTheKeysAtOnce)
{
    test::TestWindow window;
    auto *field = new QLineEdit(&window);
    field->show();
    field->setFocus();
    // Checked without a settle in between, since the window must be ready before the event loop
    // turns.
    EXPECT_TRUE(window.windowHandle()->isExposed());
    EXPECT_TRUE(window.isActiveWindow());
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
} // namespace ivra::ui
