/*
 * Builds the root window and ties app-wide state to it. The constructor applies theme and locale,
 * then places the router below the offline strip. From there the streams drive it: the auth user
 * goes to AppStateNotifier, whose notifications re-run the router's redirects, while the user
 * record can clear the home widgets and send leftover lecture audio. The streams are a constructor
 * argument, so a caller can pass its own.
 */
#include "my_app.h"

#include <i18n/app_language.h>

#include "app_services.h"
#include "offline_strip.h"
#include "signed_in_user_memory.h"

#include <app/create_router.h>
#include <app/push/push_notifications_handler.h>
#include <backend/auth/auth_util.h>
#include <home/engine/home_widgets.h>
#include <home/ready_notification.h>
#include <lectures/engine/recording/chunk_spool.h>
#include <lectures/engine/recording/lecture_recording_service.h>
#include <shell/router/app_state_notifier.h>
#include <ui_kit/theme/theme.h>

#include <ui/navigation/router.h>
#include <ui/overlay/messenger.h>

#include <core/clock.h>
#include <core/detached.h>
#include <core/preferences.h>
#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <firebase/firestore/firestore.h>

#include <QLocale>
#include <QVBoxLayout>
#include <app/app_log.h>

namespace ivra::app {

namespace {
constexpr int kWindowWidth = 430;
constexpr int kWindowHeight = 932;
} // namespace

MyApp::Streams MyApp::Streams::live()
{
    // As the constructor's default argument this runs before the constructor itself, so the
    // Firebase app has to be open before a MyApp is created without streams. The user stream also
    // feeds the push-token stream.
    firebase::FirebaseApp &app = firebase::FirebaseApp::instance();
    backend::Session &session = backend::Session::instance();
    const Stream<std::optional<backend::UsersRecord>> users = backend::authenticatedUserStream(app, session);
    return { users, backend::ivraAIFirebaseUserStream(app, Preferences::instance(), session),
        backend::jwtTokenStream(app.auth()), backend::fcmTokenUserStream(app, users) };
}

MyApp::MyApp(std::optional<QString> launchLocation, Streams streams)
    : QWidget(nullptr)
    , m_locale(i18n::FFLocalizations::getStoredLocale(Preferences::instance()))
    , m_appStateNotifier(shell::AppStateNotifier::instance())
    , m_router(nullptr)
{
    setWindowTitle(QStringLiteral("IvraAI: Notes, Flashcards, Quizzes & More"));
    resize(kWindowWidth, kWindowHeight);
    // The stored theme mode is never consulted: the app always runs light.
    kit::setThemeBrightness(kit::Brightness::Light);
    // Loaded before the strip and the router exist, so their first texts come out in the chosen
    // language.
    applyLocale();
    i18n::registerAppLanguageHandler(this, [this](const QString &language) { setLocale(language); });
    new ui::Messenger(this);
    PushNotificationsHandler::setReadyNotificationHandler(&home::ivraOpenReadyNotification);

    m_authenticatedUserSubscription = streams.authenticatedUser.listen(
        [this](const std::optional<backend::UsersRecord> &user) { onAuthenticatedUser(user); });

    m_router = createRouter(m_appStateNotifier, this, std::move(launchLocation));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(new OfflineStrip(firebase::Firestore::instance(), this));
    layout->addWidget(m_router, 1);

    m_firebaseUserSubscription = streams.firebaseUser.listen(
        [notifier = &m_appStateNotifier](const backend::BaseAuthUserPtr &user) { notifier->update(user); });
    // Listening alone keeps the ID token fresh.
    m_jwtTokenSubscription = streams.jwtToken.listen([](const std::optional<QString> &) {});
    // Listening keeps the device token registered with whoever is signed in.
    m_fcmTokenUserSubscription = streams.fcmTokenUser.listen(
        {}, [](const Error &error) { log(lcApp(), QStringLiteral("Push token registration: ") + error.toString()); });
    singleShot(kSplashMs, this, [notifier = &m_appStateNotifier] { notifier->stopShowingSplashImage(); });
    // The splash timer does not release the hold itself: it goes at the first notification that
    // finds loading over. Resetting the empty optional on later notifications does nothing.
    connect(&m_appStateNotifier, &ChangeNotifier::changed, this, [this] {
        if (!m_appStateNotifier.isLoading())
            m_splashHold.reset();
    });
}

MyApp &MyApp::of(const QWidget *context)
{
    for (const QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *app = qobject_cast<const MyApp *>(w))
            return *const_cast<MyApp *>(app);
    }
    qFatal("MyApp::of called outside the app widget");
}

void MyApp::setLocale(const QString &language)
{
    m_locale = i18n::createLocale(language);
    i18n::FFLocalizations::storeLocale(Preferences::instance(), language);
    applyLocale();
}

void MyApp::applyLocale()
{
    // Without a stored choice m_locale stays empty and the system locale is used just for this
    // load, so locale() still tells whether a language was chosen.
    const i18n::Locale wanted = m_locale.value_or(i18n::FFLocalizationsDelegate::fromQLocale(QLocale::system()));
    i18n::FFLocalizationsDelegate::load(i18n::FFLocalizationsDelegate::resolve(wanted));
}

void MyApp::openLocation(const QString &location)
{
    comeForward();
    m_router->go(location);
}

void MyApp::comeForward()
{
    QWidget *top = window();
    // Clearing just the minimised flag lets a maximised window come back maximised.
    top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
    top->show();
    top->raise();
    top->activateWindow();
}

void MyApp::onAuthenticatedUser(const std::optional<backend::UsersRecord> &user)
{
    // No user gives an empty uid, which skips the spool check and leaves m_spoolCheckedFor as it
    // was: users A, none, A give one check, while A, B, A give three. The uid is noted before the
    // folder is looked at, so an account with an empty spool counts as checked. The recording
    // service is asked for only when there is audio to send, so a sign-in without any does not
    // take the microphone here.
    const QString uid = user ? user->uid() : QString();
    if (SignedInUserMemory::observe(uid))
        home::IvraHomeWidgets::clear(&appServices().device.homeWidgets());
    // Lecture audio an earlier run could not deliver, or was killed while recording, goes as soon
    // as its account is back.
    if (!uid.isEmpty() && std::exchange(m_spoolCheckedFor, uid) != uid
        && !lectures::ChunkSpool(lectures::ChunkSpool::defaultRoot(uid)).isEmpty())
        startDetached(recordingService().uploadSpooled(), lcApp(), QStringLiteral("Spooled upload"));
}

} // namespace ivra::app
