/*
 * Gathers the app's shared objects and hands each feature the subset it works with. appServices()
 * looks the objects up on every call and returns references to them; the feature functions below
 * pick from that result and add the open Firebase app or the home store where needed. The auth
 * manager, the home store and the recording service are made here on first use. Since the auth
 * manager comes with appServices(), the feature functions need an open Firebase app too.
 */
#include "app_services.h"

#include "student_traces.h"

#include <backend/auth/firebase_auth_manager.h>
#include <base/app_state.h>
#include <home/engine/home_store.h>
#include <lectures/engine/recording/lecture_chunk_store.h>
#include <lectures/engine/recording/lecture_recording_service.h>
#include <shell/router/app_state_notifier.h>

#include <core/clock.h>
#include <core/preferences.h>
#include <firebase/auth.h>
#include <firebase/firebase_app.h>
#include <media/audio_media.h>
#include <media/media.h>
#include <ui/device/device.h>

#include <QCoreApplication>
#include <QPointer>
#include <QUrl>

namespace ivra::app {

namespace {

constexpr auto kAuthManagerName = "ivraAuthManager";

// QPointer turns null when its service is destroyed, so neither variable is left dangling. The
// test one takes precedence in both getters below.
QPointer<lectures::LectureRecordingService> g_testRecordingService;
QPointer<lectures::LectureRecordingService> g_recordingService;

// The account operations on the open Firebase app, made with it and deleted with it: tests close
// and reopen the app, and a manager kept past its app would have nothing to sign in with.
class AuthManagerHolder final : public QObject {
public:
    explicit AuthManagerHolder(firebase::FirebaseApp &app)
        : QObject(&app)
        , manager(app,
              backend::makeDeviceGoogleSignInProvider(
                  app, [](const QUrl &url) { return ui::device().urlLauncher().launch(url); }),
              backend::makeDeviceAppleSignInProvider(), clock())
    {
        setObjectName(QString::fromLatin1(kAuthManagerName));
    }

    backend::FirebaseAuthManager manager;
};

backend::FirebaseAuthManager &authManager(firebase::FirebaseApp &app)
{
    // The holder is found by object name among the app's direct children. AuthManagerHolder has no
    // Q_OBJECT macro, so qobject_cast cannot identify it and the static_cast relies on the name:
    // no other direct child may carry it.
    auto *holder = static_cast<AuthManagerHolder *>(
        app.findChild<QObject *>(QString::fromLatin1(kAuthManagerName), Qt::FindDirectChildrenOnly));
    if (!holder)
        holder = new AuthManagerHolder(app);
    return holder->manager;
}

// The home's reads and writes, on the store of whichever Firebase app is open at the time.
home::HomeStore &homeStore()
{
    // The store is given a lambda, not a Firestore reference: the open app is looked up when the
    // lambda runs, so this one static store still serves after an app was closed and another
    // opened.
    static home::HomeStore store(
        []() -> firebase::Firestore & { return firebase::FirebaseApp::instance().firestore(); });
    return store;
}

} // namespace

lectures::LectureRecordingService &recordingService()
{
    // Checked before anything is made, so a test with its own service creates neither the chunk
    // store nor the real service.
    if (g_testRecordingService)
        return *g_testRecordingService;
    // Lives as long as the application object; never replaced while the app runs.
    static lectures::LectureChunkStore store(&firebase::FirebaseApp::instance());
    // The application object is the parent and deletes the service with itself; the pointer then
    // reads null.
    if (!g_recordingService)
        g_recordingService = new lectures::LectureRecordingService(QCoreApplication::instance(),
            lectures::LectureRecordingContext::app(
                store, backend::Session::instance(), media::audioMedia(), ui::device().lifecycle(), clock()));
    return *g_recordingService;
}

lectures::LectureRecordingService *madeRecordingService()
{
    return g_testRecordingService ? g_testRecordingService.data() : g_recordingService.data();
}

void setRecordingService(lectures::LectureRecordingService *service)
{
    g_testRecordingService = service;
}

AppServices appServices()
{
    return {
        .prefs = Preferences::instance(),
        .state = base::FFAppState::instance(),
        .notifier = shell::AppStateNotifier::instance(),
        .auth = authManager(firebase::FirebaseApp::instance()),
        .haptics = ui::device().haptics(),
        .session = backend::Session::instance(),
        .device = ui::device(),
        .clock = clock(),
        .media = media::media(),
    };
}

onboarding::OnboardingServices onboardingServices()
{
    const AppServices services = appServices();
    return { services.prefs, services.state, services.haptics, services.device.permissions(), services.clock };
}

account::AccountServices accountServices()
{
    const AppServices services = appServices();
    // Values are matched by position here, unlike the named fields in appServices(), so they have
    // to keep the order AccountServices expects.
    return { services.prefs, services.state, services.auth, services.notifier, firebase::FirebaseApp::instance(),
        homeServices(), services.session, &eraseStudentTraces };
}

home::HomeServices homeServices()
{
    const AppServices services = appServices();
    // recordingService is passed by address, not called: putting this bundle together, which also
    // happens for streak visits and widget syncs, does not make the service and take the
    // microphone.
    return { services.prefs, services.state, homeStore(), firebase::FirebaseApp::instance(), &recordingService,
        services.session, services.device, services.clock, &services.media };
}

lectures::LecturePageServices lecturePageServices()
{
    const AppServices services = appServices();
    return { services.state, firebase::FirebaseApp::instance(), services.device, services.media, services.clock };
}

sign_in::SignInServices signInServices()
{
    const AppServices services = appServices();
    return { services.auth, firebase::FirebaseApp::instance(), services.prefs, services.state, services.notifier,
        services.session, services.device, services.clock };
}

solve::SolveServices solveServices()
{
    const AppServices services = appServices();
    return { services.state, firebase::FirebaseApp::instance(), services.session, services.device, services.clock,
        services.media };
}

study::StudyServices studyServices()
{
    const AppServices services = appServices();
    return { services.prefs, services.state, firebase::FirebaseApp::instance(), services.session, services.device,
        services.clock, services.media };
}

} // namespace ivra::app
