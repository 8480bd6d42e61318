#include "app/app_test_env.h"
#include "ui/navigation/ui_test_support.h"

#include <app/app_routes.h>
#include <app/create_router.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_tabs.h>
#include <backend/auth/auth_util.h>
#include <backend/auth/firebase_auth_manager.h>
#include <solve/saved/saved_texts.h>
#include <solve/saved/solutions_view.h>
#include <solve/scanner/scanner_capture_stage.h>
#include <solve/scanner/scannerivraai_widget.h>
#include <study_sets/library/quizzpage2_widget.h>
#include <ui_kit/framing/scaled_page.h>
#include <ui_kit/kit/glow_button.h>

#include <firebase/auth.h>

#include <media/fake_media.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>
#include <ui/overlay/dialogs.h>
#include <ui/overlay/messenger.h>
#include <ui/overlay/sheets.h>
#include <ui/text/app_fonts.h>

#include <core/log.h>

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

#include <gtest/gtest.h>

// A namespace of its own: the program's files are compiled together.
namespace ivra::app::overlays {
namespace {

using test::AppTestEnv;

// Long enough for a route's fade and a sheet's slide.
constexpr int kSettleMs = 400;

// A widget inside the page on top: for a page shown scaled, inside the graphics view's scene,
// where its own parent chain ends at the page.
QWidget *widgetInsideTopPage(ui::Router *router)
{
    ui::Route *route = router->navigator()->currentRoute();
    QWidget *page = route->page();
    for (kit::IvraScaledPage *framed : route->findChildren<kit::IvraScaledPage *>()) {
        if (framed->child())
            page = framed->child();
    }
    const QList<QWidget *> inside = page->findChildren<QWidget *>();
    return inside.isEmpty() ? page : inside.last();
}

// The visible widget of type W in the window, into scaled pages too; null when none.
template <typename W> W *shownIn(QWidget *window)
{
    QList<QWidget *> roots { window };
    for (kit::IvraScaledPage *framed : window->findChildren<kit::IvraScaledPage *>()) {
        if (framed->child())
            roots << framed->child();
    }
    for (QWidget *root : roots) {
        for (W *found : root->findChildren<W *>()) {
            if (found->isVisible())
                return found;
        }
    }
    return nullptr;
}

// What the window shows, as the X server has it on a real display: the pictures go to the build
// tree's screenshot folder (overlays-xcb on a real display).
void shoot(QWidget *window, const QString &name)
{
    const bool xcb = QGuiApplication::platformName() == u"xcb";
    const QString dir = QStringLiteral(IVRA_SCREENSHOT_DIR "/overlays") + (xcb ? QStringLiteral("-xcb") : QString());
    QDir().mkpath(dir);
    const QPixmap shown = xcb ? window->screen()->grabWindow(window->winId()) : window->grab();
    EXPECT_TRUE(shown.save(dir + u'/' + name + QStringLiteral(".png")));
}

// Whether a label of that text shows over the window, wholly inside it.
bool showsWhole(QWidget *window, const QString &text)
{
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->text() == text && label->isVisible())
            return QRect(QPoint(), window->size()).contains(QRect(label->mapTo(window, QPoint()), label->size()));
    }
    return false;
}

using Case = std::tuple<int, const char *>; // the window's width, the language

class PageOverlaysTest : public ::testing::TestWithParam<Case> {
protected:
    static void SetUpTestSuite() { ui::registerAppFonts(); }

    void SetUp() override
    {
        firebase::Auth::instance().setPasswordHashIterations(10);
        const auto created = ivra::test::await(app::appServices().auth.createAccountWithEmail(
            {}, QStringLiteral("sam@example.com"), QStringLiteral("secret-pw1")));
        ASSERT_TRUE(created.ok() && *created);
        ui::test::settle();
        AppTestEnv::finishLoading(*created);
        window.resize(width(), width() > 700 ? 1000 : 932);
        i18n::FFLocalizationsDelegate::load(i18n::createLocale(language()));
        // The machine the scanner was tried on had none.
        media->fakeCamera().setCameras({});
    }
    void TearDown() override
    {
        delete router;
        QCoro::waitFor(app::appServices().auth.signOut());
        ui::test::settle();
        env.clock().advance(1000);
    }

    static int width() { return std::get<0>(GetParam()); }
    static QString language() { return QString::fromLatin1(std::get<1>(GetParam())); }

    void open(const QString &location)
    {
        delete router;
        router = createRouter(shell::AppStateNotifier::instance(), &window, location);
        router->resize(window.size());
        router->show();
        settle();
    }
    void settle()
    {
        ui::test::settle();
        ui::test::advance(env.clock(), kSettleMs);
    }

    AppTestEnv env;
    media::ScopedFakeMedia media;
    LogCapture logs;
    ui::test::TestWindow window;
    ui::Messenger *messenger = new ui::Messenger(&window);
    Subscription users = backend::ivraAIFirebaseUserStream(
        firebase::FirebaseApp::instance(), Preferences::instance(), backend::Session::instance())
                             .listen({});
    QPointer<ui::Router> router;
};

// Every page the route table opens finds the navigator, router and messenger above its widgets,
// also where a wide window shows it scaled, and shows a dialog and a sheet over the window.
using RoutedPagesTest = PageOverlaysTest;
using MySolutionsTest = PageOverlaysTest;

TEST_P(RoutedPagesTest, EveryRoutedPageOpensItsDialogsAndSheets)
{
    // Nothing here is looked at: the pages move unpainted.
    window.setUpdatesEnabled(false);
    const QString probe = QStringLiteral("probe");
    const ui::WidgetBuilder builder = [probe] { return new QLabel(probe); };
    for (const shell::FFRoute &route : appRoutes(shell::AppStateNotifier::instance())) {
        SCOPED_TRACE(route.name.toStdString());
        open(route.path);
        QWidget *context = widgetInsideTopPage(router);
        EXPECT_TRUE(ui::Navigator::of(context));
        EXPECT_TRUE(ui::Router::of(context));
        EXPECT_EQ(ui::Messenger::of(context), messenger);

        ui::Route *dialog = ui::openDialog(context, builder);
        settle();
        EXPECT_TRUE(dialog && showsWhole(&window, probe)) << "dialog";
        if (dialog)
            dialog->navigator()->removeRoute(dialog);
        settle();

        QCoro::Task<Value> sheet = ui::showModalBottomSheet(context, builder);
        settle();
        EXPECT_TRUE(showsWhole(&window, probe)) << "sheet";
        if (ui::Navigator *navigator = ui::Navigator::of(context); navigator && !sheet.isReady())
            navigator->pop();
        settle();
        EXPECT_TRUE(sheet.isReady());
        EXPECT_FALSE(logs.contains(QStringLiteral("no navigator above the context")));
        logs.clear();
    }
}

// My Solutions starts a new solve however the student got there: both its buttons slide up the
// scanner with its content, and without a camera the question can be typed.
TEST_P(MySolutionsTest, ButtonsOpenTheScanner)
{
    const struct {
        const char *name;
        const char *location;
        std::function<void(QWidget *window)> reach;
    } ways[] = {
        { "location", "/recentsolutionCopy", {} },
        { "library", "/",
            [](QWidget *window) {
                NavBarPage::tabRequest().setValue(kLibraryTab);
                ui::test::settle();
                auto *library = shownIn<study::Quizzpage2Widget>(window);
                ASSERT_TRUE(library);
                library->openSolutions();
            } },
        { "scanner-saved", "/scanner4",
            [](QWidget *window) {
                auto *scanner = shownIn<solve::ScannerivraaiWidget>(window);
                ASSERT_TRUE(scanner);
                scanner->modeSaved();
            } },
    };
    for (const auto &way : ways) {
        for (const char *button : { "add", "none_cta" }) {
            SCOPED_TRACE(std::string(way.name) + ", " + button);
            open(QString::fromLatin1(way.location));
            if (way.reach) {
                way.reach(&window);
                settle();
            }
            ASSERT_EQ(router->location(), QStringLiteral("/recentsolutionCopy"));
            auto *list = shownIn<solve::IvraSolutionsView>(&window);
            ASSERT_TRUE(list);
            ASSERT_EQ(list->body(), solve::IvraSolutionsView::Body::Empty) << "no solutions yet";
            kit::IvraGlowButton *tapped = nullptr;
            for (kit::IvraGlowButton *b : list->findChildren<kit::IvraGlowButton *>())
                if (b->label() == solve::savedText(QString::fromLatin1(button)) && b->isVisible())
                    tapped = b;
            ASSERT_TRUE(tapped);
            tapped->click();
            settle();
            shoot(&window,
                QStringLiteral("mysolutions_%1_%2_%3_%4")
                    .arg(QString::fromLatin1(way.name), QString::fromLatin1(button), language())
                    .arg(width()));

            solve::ScannerivraaiWidget *scanner = nullptr;
            for (auto *shown : window.findChildren<solve::ScannerivraaiWidget *>())
                if (shown->isVisible() && ui::Route::of(shown) == router->navigator()->currentRoute())
                    scanner = shown;
            ASSERT_TRUE(scanner) << "the scanner is on top";
            const QRect box(scanner->mapTo(&window, QPoint()), scanner->size());
            EXPECT_GE(box.height(), window.height() * 9 / 10) << "a sheet nearly as tall as the window";
            EXPECT_EQ(box.bottom(), window.height() - 1);
            ASSERT_TRUE(scanner->captureStage());
            EXPECT_TRUE(scanner->captureStage()->typedCardShown()) << "no camera: the question is typed";
            EXPECT_FALSE(logs.contains(QStringLiteral("no navigator above the context")));
            logs.clear();
        }
    }
}

std::string caseName(const ::testing::TestParamInfo<Case> &info)
{
    return std::string(std::get<1>(info.param)) + "_" + std::to_string(std::get<0>(info.param));
}

// A page's widgets find the navigator whatever the language: English alone.
INSTANTIATE_TEST_SUITE_P(
    Widths, RoutedPagesTest, ::testing::Combine(::testing::Values(430, 1400), ::testing::Values("en")), caseName);
INSTANTIATE_TEST_SUITE_P(
    Widths, MySolutionsTest, ::testing::Combine(::testing::Values(430, 1400), ::testing::Values("en", "ar")), caseName);

} // namespace
} // namespace ivra::app::overlays
