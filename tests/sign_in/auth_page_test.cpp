/*
 * Runs the sign-up and sign-in page with scripted Google and Apple dialogs on the test's clock.
 * Apart from the first test, which looks at bare forms, a test opens a location in a router and
 * drives the page through emailAction, providerAction or switchMode. It then checks the location,
 * the snack bar, the busy state or the stored user document. Actions are coroutines: a test waits
 * for one to finish, or holds its task and moves the clock while the page is busy. A page pointer
 * does not survive another call of open, which deletes the old router.
 */
#include "sign_in_fixture.h"

#include "support/local_http_server.h"
#include "support/virtual_time.h"

#include <app/create_router.h>
#include <shell/router/ff_route.h>
#include <shell/router/route_page.h>
#include <sign_in/auth_form.h>
#include <sign_in/auth_page.h>
#include <sign_in/provider_button.h>
#include <sign_in/sign_in_texts.h>
#include <ui_kit/kit/field.h>
#include <ui_kit/kit/glow_button.h>

#include <ui/navigation/navigator.h>
#include <ui/navigation/route.h>
#include <ui/navigation/router.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <firebase/firestore/firestore.h>

namespace ivra::sign_in::test {
namespace {

using ivra::test::LocalHttpExchange;
using ivra::test::LocalHttpServer;

// Google's own dialog as the test scripts it. This device's account service takes no Google
// credential, so a flow that signs in does it inside the dialog and hands nothing back, which
// the page must still see as a sign-in.
class FakeGoogle final : public backend::GoogleSignInProvider {
public:
    // HeldThenExisting waits a second on the test's clock first, so the page is seen busy.
    enum class Flow { Close, SignInExisting, HeldThenExisting, CreateNamedAccount };

    FakeGoogle()
        : backend::GoogleSignInProvider(backend::googleSignInScopes())
    {
    }
    QCoro::Task<Result<void>> signOut() override { co_return Result<void>(); }
    // Close skips both branches and ends in the same empty answer as a flow that signed in. The
    // two differ only in whether the account service has a user afterwards.
    QCoro::Task<Result<std::optional<backend::GoogleSignInAuthentication>>> signIn() override
    {
        firebase::Auth &auth = firebase::Auth::instance();
        // Suspends here until the test has moved its clock by 1000 ms; nobody is signed in before
        // that.
        if (flow == Flow::HeldThenExisting)
            co_await delay(1000);
        if (flow == Flow::SignInExisting || flow == Flow::HeldThenExisting) {
            [[maybe_unused]] const auto user
                = co_await auth.signInWithEmailAndPassword(backend::test::kEmail, backend::test::kPassword);
        } else if (flow == Flow::CreateNamedAccount) {
            // Expects that kEmail has no account yet: the uid of the one made here names the
            // document written below.
            const auto user
                = co_await auth.createUserWithEmailAndPassword(backend::test::kEmail, backend::test::kPassword);
            // The user document as the provider's name made it.
            const ValueMap named { { "uid", user->uid }, { "display_name", "Lina Haddad" } };
            [[maybe_unused]] const auto written
                = co_await backend::UsersRecord::collection(firebase::Firestore::instance()).doc(user->uid).set(named);
        }
        co_return std::optional<backend::GoogleSignInAuthentication>();
    }

    // Read when signIn runs, so a test can set it any time before it triggers the Google action.
    Flow flow = Flow::Close;
};

// The Apple dialog closed by the user.
class ClosedApple final : public backend::AppleSignInProvider {
public:
    // Unlike the closed Google dialog, this one answers with an error. Its code and message come
    // back in the log line that a test below looks for.
    QCoro::Task<Result<backend::AppleIdCredential>> getCredential(
        QList<backend::AppleIdAuthorizationScope>, QString) override
    {
        co_return Error { "canceled", "The user closed the dialog.", {} };
    }
};

class AuthPageTest : public SignInTest {
protected:
    // The base comes first, because it provides the app and the clock that manager is built from.
    // That is also why manager is an optional: it cannot be made together with the fixture.
    void SetUp() override
    {
        SignInTest::SetUp();
        manager.emplace(*m_app, google, std::make_shared<ClosedApple>(), *m_clock);
    }
    // The router goes first, while the services its pages were given still exist.
    void TearDown() override
    {
        delete m_router;
        SignInTest::TearDown();
    }

    // A router over the two sign-in routes and stand-ins for where they lead, at location.
    void open(const QString &location)
    {
        // Lets a test call open repeatedly. On the first call the QPointer is null, and deleting
        // null does nothing.
        delete m_router;
        // The builders run after this function's locals are gone, so they capture by value. The
        // name is a bare pointer, which lasts because the callers pass string literals.
        const auto stub = [](const char *name) {
            return [name](const shell::FFParameters &) {
                auto *page = new QWidget;
                page->setObjectName(QString::fromLatin1(name));
                return page;
            };
        };
        const auto authPage = [this](bool signUp) {
            return [this, signUp](const shell::FFParameters &) { return new IvraAuthPage(services(), signUp); };
        };
        // The two modes differ by route: login is the sign-up page and login2 the sign-in page.
        // The other three are where they can lead.
        const QList<shell::FFRoute> routes = {
            { "_initialize", "/", false, stub("start") },
            { "login", "/login", false, authPage(true) },
            { "login2", "/login2", false, authPage(false) },
            { "dashboard", "/dashboard", false, stub("dashboard") },
            { "welcomepage1Copy", "/welcomepage1Copy", false, stub("welcome") },
        };
        m_router = app::createRouter(shell::AppStateNotifier::instance(), &m_window, location, routes);
        m_router->resize(430, 932);
        m_router->show();
    }
    // Null once the router shows something else, such as the stub dashboard. Tests therefore call
    // it while an auth page is open.
    [[nodiscard]] IvraAuthPage *page() const
    {
        auto *routePage = qobject_cast<shell::RoutePage *>(m_router->navigator()->currentRoute()->page());
        return routePage ? qobject_cast<IvraAuthPage *>(routePage->page()) : nullptr;
    }
    // Sign-in mode has no confirmation field, so the third argument is dropped there.
    void fill(const QString &email, const QString &password, const QString &confirmation = {})
    {
        IvraAuthForm *form = page()->form();
        form->emailField()->lineEdit()->setText(email);
        form->passwordField()->lineEdit()->setText(password);
        if (form->confirmationField())
            form->confirmationField()->lineEdit()->setText(confirmation);
    }
    // Leaves an existing account with nobody signed in. The account dates from the clock's current
    // time, which matters to the tests on new and old accounts.
    void signUpAndSignOut()
    {
        signUp();
        [[maybe_unused]] const Result<void> signedOut = await(auth().signOut());
        runPosted();
    }

    // The page's services, with the test's providers behind the account operations.
    SignInServices services()
    {
        return { *manager, *m_app, Preferences::instance(), base::FFAppState::instance(),
            shell::AppStateNotifier::instance(), backend::Session::instance(), ui::device(), ivra::clock() };
    }

    std::shared_ptr<FakeGoogle> google = std::make_shared<FakeGoogle>();
    std::optional<backend::FirebaseAuthManager> manager;
    QPointer<ui::Router> m_router;
};

TEST_F(AuthPageTest, EachModeShowsItsOwnForm)
{
    IvraAuthPage signUpPage(services(), true);
    IvraAuthPage signInPage(services(), false);
    EXPECT_TRUE(signUpPage.form()->confirmationField());
    EXPECT_FALSE(signUpPage.form()->forgotLink());
    EXPECT_EQ(signUpPage.form()->mainButton()->label(), "Create account");
    EXPECT_FALSE(signInPage.form()->confirmationField()) << "sign-in mode can never say the passwords differ";
    EXPECT_TRUE(signInPage.form()->forgotLink());
    EXPECT_EQ(signInPage.form()->mainButton()->label(), "Sign in");

    // Emitting the signal stands in for a click on the link. The fake launcher records the
    // addresses in the order they were opened.
    Q_EMIT signInPage.form()->consentLine()->linkActivated("privacy");
    Q_EMIT signInPage.form()->consentLine()->linkActivated("terms");
    EXPECT_EQ(m_device->fakeUrlLauncher().opened(),
        (QList<QUrl> { QUrl("https://ivraai.com/privacy"), QUrl("https://ivraai.com/terms") }));
}

TEST_F(AuthPageTest, FormProblemsShowBeforeAnyCall)
{
    open("/login");
    // Each row breaks one rule alone: an address without a dot after the @, a password of five
    // characters, and two passwords that differ. So the message shown can be traced to its rule.
    const struct {
        const char *email;
        const char *password;
        const char *confirmation;
        const char *toastKey;
    } cases[] = {
        { "lina@example", "secret1", "secret1", "bad_email" },
        { "lina@example.com", "12345", "12345", "short_pw" },
        { "lina@example.com", "secret1", "secret2", "no_match" },
    };
    for (const auto &c : cases) {
        fill(c.email, c.password, c.confirmation);
        // A task that is ready straight after the call ran to its end without suspending, so no
        // request was waited for.
        QCoro::Task<> action = page()->emailAction();
        EXPECT_TRUE(action.isReady()) << c.toastKey << ": nothing was awaited";
        EXPECT_EQ(snackBarText(), _x(QString::fromLatin1(c.toastKey)));
        EXPECT_EQ(page()->busy(), AuthBusy::Idle);
    }
    EXPECT_FALSE(auth().currentUser());
}

TEST_F(AuthPageTest, SignUpStartsTheAccountRegistersItAndGoesHome)
{
    // Answers any request with success and an empty result, and records it for the checks at the
    // end.
    LocalHttpServer server([](LocalHttpExchange &exchange) {
        exchange.respond(200, { { "Content-Type", "application/json" } }, R"({"result":{}})");
    });
    // Sends the app's function calls to the local server. The path given here is the front part of
    // the request path expected below.
    qputenv("IVRA_FUNCTIONS_URL", server.url("/project/region").toString().toUtf8());
    base::FFAppState::instance().setUserName("Lina");
    open("/login");
    // The address is typed with blanks around it; the registration below has to carry it without
    // them.
    fill("  " + backend::test::kEmail + " ", backend::test::kPassword, backend::test::kPassword);

    QCoro::waitFor(page()->emailAction());
    runPosted();
    EXPECT_EQ(m_router->location(), "/dashboard");
    ASSERT_TRUE(auth().currentUser());
    const QString uid = auth().currentUser()->uid;
    const ValueMap stored = userDocument(uid);
    EXPECT_EQ(stored.value("display_name"), Value("Lina"));
    EXPECT_EQ(stored.value("streak"), Value(1));
    EXPECT_EQ(stored.value("numberOfProbelms"), Value(0));
    // Exact equality works because the test has not moved the clock since the account was made.
    EXPECT_EQ(stored.value("lastVisit"), Value(Timestamp { clock().nowMicros() }));

    // Until the registration has its answer too, so its call ends with the test.
    ASSERT_TRUE(ivra::test::runWithoutTime(
        [&server] { return !server.requests().isEmpty() && !ivra::test::realWorkInFlight(); }));
    EXPECT_EQ(server.requests()[0].path, "/project/region/addUser");
    // Parsed before comparing, so the spacing and key order of the JSON do not matter.
    EXPECT_EQ(Value::parseJson(QString::fromUtf8(server.requests()[0].body)),
        Value(ValueMap { { "data",
            ValueMap { { "user_id", uid },
                { "subscriptions",
                    ValueList { ValueMap { { "type", "Email" }, { "token", backend::test::kEmail } } } } } } }));
}

TEST_F(AuthPageTest, NewProviderAccountKeepsItsNameWhenTheAppHasNone)
{
    google->flow = FakeGoogle::Flow::CreateNamedAccount;
    open("/login");
    QCoro::waitFor(page()->providerAction("google"));
    runPosted();
    EXPECT_EQ(m_router->location(), "/dashboard");
    // The dialog wrote the name before the page stored its starting values. Finding both the name
    // and the streak shows that the second write added to the document and did not replace it.
    const ValueMap stored = userDocument(auth().currentUser()->uid);
    EXPECT_EQ(stored.value("display_name"), Value("Lina Haddad"));
    EXPECT_EQ(stored.value("streak"), Value(1));
}

TEST_F(AuthPageTest, GoogleAccountMadeAMinuteAgoIsNewToSignInMode)
{
    signUpAndSignOut();
    // The account is now 60 seconds old, which still counts as new.
    m_clock->advance(60 * 1000);
    google->flow = FakeGoogle::Flow::SignInExisting;
    // The same account from either mode: sign-in mode leads someone new to the welcome page, while
    // sign-up mode goes to the dashboard.
    const struct {
        const char *from;
        const char *to;
    } cases[] = {
        { "/login2", "/welcomepage1Copy?start=true" },
        { "/login", "/dashboard" },
    };
    for (const auto &c : cases) {
        open(c.from);
        QCoro::waitFor(page()->providerAction("google"));
        runPosted();
        EXPECT_EQ(m_router->location(), c.to) << c.from;
        // The next round has to start signed out, because it signs in to the same account again.
        [[maybe_unused]] const Result<void> signedOut = await(auth().signOut());
        runPosted();
    }

    // Two minutes on, the same account is an old one.
    m_clock->advance(60 * 1000);
    // Same page and account as the first row, but 120 seconds old instead of 60, and now it leads
    // to the dashboard.
    open("/login2");
    QCoro::waitFor(page()->providerAction("google"));
    runPosted();
    EXPECT_EQ(m_router->location(), "/dashboard");
}

TEST_F(AuthPageTest, ClosedAppleDialogFailsAndClosedGoogleDialogSaysNothing)
{
    open("/login2");
    // The flow is still at its default, Close: an empty answer and no user, which the page treats
    // as a change of mind and not as a failure.
    QCoro::waitFor(page()->providerAction("google"));
    EXPECT_EQ(snackBarText(), "");
    EXPECT_EQ(page()->busy(), AuthBusy::Idle);

    QCoro::waitFor(page()->providerAction("apple"));
    EXPECT_EQ(snackBarText(), _x(QStringLiteral("failed")));
    // The log line names the provider, then the error's code in brackets and its message, while
    // the snack bar shows a general text.
    EXPECT_TRUE(m_log.lines().contains("provider sign-in (apple): [canceled] The user closed the dialog."))
        << m_log.lines().join('\n').toStdString();
    EXPECT_EQ(page()->busy(), AuthBusy::Idle);
    EXPECT_FALSE(page()->form()->appleButton()->isLoading());
    EXPECT_EQ(m_router->location(), "/login2");
}

// A failed sign-in is not gone before the student has read it: it stays until they try again,
// switch mode or close it.
TEST_F(AuthPageTest, AFailedSignInStaysToldUntilTheStudentActs)
{
    open("/login2");
    fill(QStringLiteral("nobody@example.com"), QStringLiteral("secret1"));
    // No account was made for this address, so the sign-in is refused.
    QCoro::waitFor(page()->emailAction());
    const QString told = snackBarText();
    EXPECT_TRUE(told.startsWith(QStringLiteral("Error: "))) << told.toStdString();
    m_clock->advance(5 * 60 * 1000);
    runPosted();
    EXPECT_EQ(snackBarText(), told) << "still there five minutes on";

    QCoro::waitFor(page()->emailAction());
    EXPECT_EQ(snackBarText(), told) << "told again by the second try";
    page()->switchMode();
    runPosted();
    EXPECT_EQ(snackBarText(), "") << "gone once the student moved on";

    // Now for a provider's failure, this time dismissed by hand. Opening again starts from a fresh
    // sign-in page.
    open("/login2");
    QCoro::waitFor(page()->providerAction("apple"));
    ASSERT_EQ(snackBarText(), _x(QStringLiteral("failed")));
    // Takes the first button found in the snack bar to be the one that closes it.
    auto *close = m_messenger->currentSnackBar()->findChild<QAbstractButton *>();
    ASSERT_TRUE(close);
    close->click();
    EXPECT_EQ(snackBarText(), "");
}

TEST_F(AuthPageTest, BusyPageIgnoresTheOtherButtons)
{
    signUpAndSignOut();
    google->flow = FakeGoogle::Flow::HeldThenExisting;
    open("/login2");
    // The task is held and not waited for: the dialog answers after a second of the test's clock,
    // and waiting here would leave nobody to move it.
    QCoro::Task<> signingIn = page()->providerAction("google");
    ASSERT_FALSE(signingIn.isReady());
    EXPECT_EQ(page()->busy(), AuthBusy::Google);
    EXPECT_TRUE(page()->form()->googleButton()->isLoading());

    // Input that would fail the form's checks. An empty snack bar afterwards shows that the busy
    // page turned the action away before checking anything.
    fill("not an address", "1");
    QCoro::Task<> email = page()->emailAction();
    EXPECT_TRUE(email.isReady());
    EXPECT_EQ(snackBarText(), "") << "ignored, not checked";
    EXPECT_TRUE(page()->providerAction("apple").isReady());
    EXPECT_EQ(page()->busy(), AuthBusy::Google);

    // Releases the held dialog. The account is one second old by then, so it counts as new and the
    // welcome page follows.
    m_clock->advance(1000);
    QCoro::waitFor(std::move(signingIn));
    EXPECT_EQ(m_router->location(), "/welcomepage1Copy?start=true");
}

TEST_F(AuthPageTest, PageClosedDuringSignInIsLeftAlone)
{
    signUpAndSignOut();
    google->flow = FakeGoogle::Flow::HeldThenExisting;
    open("/login2");
    // Turns null when the page is deleted, which makes the deletion something the test can wait
    // for.
    const QPointer<IvraAuthPage> closing = page();
    QCoro::Task<> signingIn = closing->providerAction("google");
    ASSERT_EQ(closing->busy(), AuthBusy::Google);

    // Leaves the page while the dialog is pending. The second it holds for is split into 500 + 500
    // ms: the page has to be gone after the first half, so the answer arrives with no page left to
    // receive it.
    m_router->go("/");
    m_clock->advance(500);
    ASSERT_TRUE(ivra::test::runWithoutTime([&closing] { return closing.isNull(); }))
        << "the page is gone before Google answers";
    m_clock->advance(500);
    QCoro::waitFor(std::move(signingIn));
    runPosted();
    EXPECT_TRUE(auth().currentUser()) << "the sign-in itself went through";
    EXPECT_EQ(m_router->location(), "/") << "no page change from a closed page";
    EXPECT_EQ(snackBarText(), "");
}

TEST_F(AuthPageTest, SwitchLineLeadsToTheOtherMode)
{
    open("/login");
    page()->switchMode();
    EXPECT_EQ(m_router->location(), "/login2");
    // Pushed over the sign-up page, it goes back with "start" for the flow below.
    page()->switchMode();
    EXPECT_EQ(m_router->location(), "/login");

    // Opened directly, sign-in mode has no sign-up page beneath it to return to, so switching
    // leads to the welcome page instead.
    open("/login2");
    page()->switchMode();
    EXPECT_EQ(m_router->location(), "/welcomepage1Copy?start=true");
}

} // namespace
} // namespace ivra::sign_in::test
