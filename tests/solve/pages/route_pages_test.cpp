/*
 * Checks how the solving pages read their route queries and where their buttons lead. Some tests
 * open the real route table through open() and go() and look at the resulting stack; others call a
 * page's build() with parameters from paramsOf() and need no router. The scanner is also opened
 * signed out and in a sheet, where redirects and closing behave differently.
 */
#include "pages_env.h"
#include "support/qt_printers.h"
#include "support/round_icon_showing.h"

#include <solve/pages/detailed_copy_widget.h>
#include <solve/pages/detailed_widget.h>
#include <solve/pages/detailedquiz_widget.h>
#include <solve/pages/page_params.h>
#include <solve/pages/scanner4_widget.h>
#include <solve/pages/soltiionpage2_copy_widget.h>
#include <solve/pages/soltiionpage2_widget.h>
#include <solve/screens/solution_screen.h>
#include <solve/screens/solve_widgets.h>
#include <solve/screens/steps_screen.h>
#include <ui_kit/kit/round_icon.h>

#include <ui/overlay/sheets.h>
#include <ui/text/icons.h>

namespace ivra::solve::test {
namespace {

// All five labels are filled, so a test can tell which part a page shows: the title is
// "Acceleration" and the final answer "4 m/s²".
const QString kAnswer = QStringLiteral(
    "Content: A car goes from 0 to 20 m/s in 5 s.\nTitle: Acceleration\nSubject: Physics\nDetailed Answer: "
    "a = v / t. a = 20 / 5.\nFinal Answer: 4 m/s²");

// Wraps the query in a route state made by hand, so build() gets its parameters in the type the
// route table uses.
shell::FFParameters paramsOf(ui::ParameterList query)
{
    ui::RouteState state;
    state.queryParameters = std::move(query);
    return shell::FFParameters(state);
}

using RoutePagesTest = PagesTest;

// The top route's round button that shows icon.
kit::IvraRoundIcon *roundButton(const ui::Router *router, uint icon)
{
    // The search starts at the current route, because the pages under it stay alive and could hold
    // a button with the same icon.
    return ivra::test::roundIconShowing(router->navigator()->currentRoute(), icon);
}

TEST_F(RoutePagesTest, SolutionPageReadsItsQuery)
{
    const base::FFUploadedFile photo {
        .name = "q.jpg", .bytes = "\xFF\xD8jpeg", .height = {}, .width = {}, .blurHash = {}, .originalFilename = {}
    };
    open("/");
    go("soltiionpage2",
        { { "detailed", kAnswer }, { "qImage", fileQuery(photo) }, { "qManual", "typed" },
            { "base64String", "AAAA" } });
    auto *solution = page<Soltiionpage2Widget>();
    ASSERT_TRUE(solution);
    // Each argument is read back separately, so two swapped query keys would be noticed. The photo
    // is compared by its bytes after the trip through the query text.
    EXPECT_EQ(solution->args().detailed, kAnswer);
    ASSERT_TRUE(solution->args().qImage);
    EXPECT_EQ(solution->args().qImage->bytes, photo.bytes);
    EXPECT_EQ(solution->args().qManual, "typed");
    EXPECT_EQ(solution->args().base64String, "AAAA");
    EXPECT_EQ(solution->screen()->parts().title(), "Acceleration");

    // An unreadable photo arrives as no photo.
    go("soltiionpage2", { { "detailed", kAnswer }, { "qImage", "not a file" } });
    EXPECT_FALSE(page<Soltiionpage2Widget>()->args().qImage);
}

TEST_F(RoutePagesTest, SavedSolutionShowsTheFirstGivenText)
{
    struct Case {
        const char *name;
        ui::ParameterList query;
        QString shown;
    };
    // The order is detailedSolution, simpleSolution, questionContent. What counts is whether a key
    // is present, not whether it has text: an empty detailedSolution still wins over "q". A title
    // alone is not a source for the text.
    const Case cases[] = {
        { "detailed wins", { { "questionContent", "q" }, { "simpleSolution", "s" }, { "detailedSolution", "d" } },
            "d" },
        { "then simple", { { "questionContent", "q" }, { "simpleSolution", "s" } }, "s" },
        { "then question", { { "questionContent", "q" }, { "title", "t" } }, "q" },
        { "an empty text counts as given", { { "questionContent", "q" }, { "detailedSolution", "" } }, "" },
        { "nothing", {}, "" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Built without a router, so the test owns the page and the unique_ptr deletes it at the
        // end of each case.
        std::unique_ptr<QWidget> built(Soltiionpage2CopyWidget::build(paramsOf(c.query), app::solveServices()));
        auto *copy = qobject_cast<Soltiionpage2CopyWidget *>(built.get());
        ASSERT_TRUE(copy);
        // Comparing with the parse of the expected text tests which text was chosen and leaves the
        // parsing itself out of it.
        EXPECT_EQ(copy->screen()->parts(), base::IvraSolutionParts::parse(c.shown));
    }
}

TEST_F(RoutePagesTest, StepsPagesShowTheTranslationOnlyWhenItWasOn)
{
    base::FFAppState state;
    // The language name comes from the app state, not from the query; "French" turns up again in
    // the expected translation below.
    state.setTranslationLanguage("French");
    const SolveServices services { state, firebase::FirebaseApp::instance(), backend::Session::instance(), ui::device(),
        clock(), media::media() };
    const ui::ParameterList translatedTexts { { "detailed", kAnswer }, { "translatedContent", "Une voiture" },
        { "translatedDetailed", "a = v / t (fr)" } };

    // Both lists carry the same translated texts, so the "translated" flag alone decides: "false"
    // leaves the translation inactive even though its texts are there.
    ui::ParameterList off = translatedTexts;
    off.append({ QStringLiteral("translated"), QStringLiteral("false") });
    std::unique_ptr<QWidget> plain(DetailedWidget::build(paramsOf(off), services));
    EXPECT_FALSE(qobject_cast<DetailedWidget *>(plain.get())->screen()->translation().isActive());

    ui::ParameterList on = translatedTexts;
    on.append({ QStringLiteral("translated"), QStringLiteral("true") });
    // DetailedCopyWidget must not let this key into the translation, which is compared as a whole
    // below.
    on.append({ QStringLiteral("detailed2"), QStringLiteral("ignored") });
    std::unique_ptr<QWidget> translated(DetailedCopyWidget::build(paramsOf(on), services));
    const IvraSolutionTranslation shown = qobject_cast<DetailedCopyWidget *>(translated.get())->screen()->translation();
    // The query has no translated final answer, so that field stays empty instead of borrowing the
    // original one.
    EXPECT_EQ(shown,
        (IvraSolutionTranslation {
            .language = "French", .question = "Une voiture", .finalAnswer = "", .detailed = "a = v / t (fr)" }));

    // Without a query the texts are the route table's blanks.
    std::unique_ptr<QWidget> empty(DetailedWidget::build(paramsOf({}), services));
    // The blank is two spaces, not an empty string, so the expected value is parsed from the same
    // text.
    EXPECT_EQ(
        qobject_cast<DetailedWidget *>(empty.get())->screen()->parts(), base::IvraSolutionParts::parse(QString("  ")));
}

TEST_F(RoutePagesTest, PracticeSolutionIsShownAsItCame)
{
    // Here "detailed" is the question and "detailed2" the solution. Both are trimmed at the ends
    // but not searched for labels, so "Title:" stays in the text, the inner line break survives
    // and the title part is empty.
    std::unique_ptr<QWidget> built(DetailedquizWidget::build(
        paramsOf({ { "detailed", "  Find x if 2x = 6.\n" }, { "detailed2", " Title: not a label here\nx = 3 " } }),
        app::solveServices()));
    const base::IvraSolutionParts &parts = qobject_cast<DetailedquizWidget *>(built.get())->screen()->parts();
    EXPECT_EQ(parts.content(), "Find x if 2x = 6.");
    EXPECT_EQ(parts.detailed(), "Title: not a label here\nx = 3");
    EXPECT_TRUE(parts.title().isEmpty());
}

TEST_F(RoutePagesTest, StepsButtonOpensTheStepsWithTheAnswer)
{
    open("/");
    go("soltiionpage2", { { "detailed", kAnswer } });
    // Looked up inside the solution page, not the window, so a navy button on another live page
    // cannot be clicked by mistake.
    auto *button = page<Soltiionpage2Widget>()->findChild<SolveNavyButton *>();
    ASSERT_TRUE(button);
    click(button);
    EXPECT_EQ(stack(), (QStringList { "soltiionpage2", "detailed" }));
    EXPECT_EQ(query("detailed"), kAnswer);
    // The flag is passed on even when no translation is on, so the steps page gets an explicit
    // "false".
    EXPECT_EQ(query("translated"), "false");
    ASSERT_TRUE(page<DetailedWidget>());
    EXPECT_EQ(page<DetailedWidget>()->screen()->parts().finalAnswer(), QString::fromUtf16(u"4 m/s²"));
}

TEST_F(RoutePagesTest, ScannerAsksASignedOutVisitorToSignInAndReturnsAfterwards)
{
    // Signing out has to come before open(), so that the first location is already judged for a
    // visitor.
    signOut();
    open("/scanner4");
    ui::test::advance(env.clock(), 1000);
    EXPECT_EQ(router->location(), "/login2");
    EXPECT_FALSE(page<Scanner4Widget>());
    // The refused location is kept in the notifier; the return after sign-in depends on it.
    EXPECT_EQ(shell::AppStateNotifier::instance().pendingLocation(), "/scanner4");

    // Signing in takes the student back to the scanner.
    const auto signedIn = await(
        app::appServices().auth.signInWithEmail({}, QStringLiteral("sam@example.com"), QStringLiteral("secret-pw1")));
    ASSERT_TRUE(signedIn.ok() && *signedIn);
    ui::test::settle();
    // The test hands the new user to the notifier itself. The router moves on from the login page
    // after this update, once the clock has advanced.
    shell::AppStateNotifier::instance().update(*signedIn);
    ui::test::advance(env.clock(), 1000);
    EXPECT_EQ(router->location(), "/scanner4");
    ASSERT_TRUE(page<Scanner4Widget>());
    EXPECT_TRUE(page<Scanner4Widget>()->scanner());
    // The stored location is used up by the return, so it cannot redirect a later visit.
    EXPECT_FALSE(shell::AppStateNotifier::instance().pendingLocation());
}

// A link can open any of these pages with nothing under it: its close or back button then goes
// home instead of doing nothing, and over another page it still goes back to that one.
TEST_F(RoutePagesTest, CloseAndBackGoHomeFromTheOnlyPageAndBackOverAnother)
{
    struct Case {
        const char *location;
        uint button;
    };
    const Case cases[] = {
        { "/scanner4", icons::round::kClose },
        { "/cropper", icons::round::kClose },
        { "/detailed", icons::round::kArrowBack },
        { "/detailedCopy", icons::round::kArrowBack },
        { "/detailedquiz", icons::round::kArrowBack },
        { "/recentsolutionCopy", icons::round::kArrowBack },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.location);
        // Each location needs a stack of its own. The old router goes first, and exchange() leaves
        // router null in between, so it never points at a deleted object.
        delete std::exchange(router, nullptr);
        // Cleared per case, so the check for "nothing to pop" below sees only messages from this
        // location.
        logs.clear();
        open(c.location);
        // With a single route there is nothing to go back to, so the click must lead home; the
        // second half repeats it with home underneath.
        ASSERT_EQ(stack().size(), 1);
        ASSERT_TRUE(roundButton(router, c.button));
        click(roundButton(router, c.button));
        EXPECT_EQ(router->location(), "/");
        EXPECT_EQ(stack(), QStringList { "_initialize" });
        EXPECT_FALSE(logs.contains("nothing to pop"));

        // Remembers the route object itself, since a location or name would look the same after a
        // replacement. If the route were destroyed, the QPointer would turn null and the
        // comparison below would fail.
        const QPointer<ui::Route> home = router->navigator()->currentRoute();
        (void)router->push(c.location);
        ui::test::settle();
        ASSERT_EQ(stack().size(), 2);
        click(roundButton(router, c.button));
        EXPECT_EQ(router->navigator()->routes(), QList<ui::Route *> { home.data() }) << "popped back, not replaced";
    }
}

// Over the saved solutions the scanner opens in a sheet: its close button closes only that.
TEST_F(RoutePagesTest, ScannerInASheetClosesOnlyTheSheet)
{
    // Only one page lies under the sheet, so this also shows that the close button looks at the
    // whole stack: with the sheet on top it pops, and does not go home.
    open("/recentsolutionCopy");
    (void)ui::showModalBottomSheet(
        router->navigator()->currentRoute(), [] { return new ScannerivraaiWidget(app::solveServices()); });
    ui::test::settle();
    ASSERT_EQ(stack(), (QStringList { "recentsolutionCopy", "(overlay)" }));
    click(roundButton(router, icons::round::kClose));
    EXPECT_EQ(stack(), QStringList { "recentsolutionCopy" });
}

} // namespace
} // namespace ivra::solve::test
