#pragma once

#include <account/settings_actions.h>
#include <backend/auth/session.h>
#include <home/engine/streak.h>
#include <lectures/lecture_page/lecture_page_services.h>
#include <onboarding/flow/onboarding_flow.h>
#include <sign_in/sign_in_services.h>
#include <solve/api/solve_services.h>
#include <study_sets/study_services.h>

namespace ivra {
class Clock;
}
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
class Haptics;
} // namespace ivra::ui
namespace ivra::lectures {
class LectureRecordingService;
}

namespace ivra::app {

// The app's shared services, reached for here and only here: the pages and their logic are
// handed the ones they use.
struct AppServices {
    Preferences &prefs;
    base::FFAppState &state;
    shell::AppStateNotifier &notifier;
    backend::FirebaseAuthManager &auth;
    ui::Haptics &haptics;
    backend::Session &session;
    ui::Device &device;
    const Clock &clock;
    media::Media &media;
};

[[nodiscard]] AppServices appServices();

// The app's one recording service, made on first use (it takes the microphone) with the open
// Firebase app's storage; while a test has put its own in, that one.
[[nodiscard]] lectures::LectureRecordingService &recordingService();
// The same once made; null before, so asking does not take the microphone.
[[nodiscard]] lectures::LectureRecordingService *madeRecordingService();
// nullptr: back to the app's; forgotten when the service given is destroyed.
void setRecordingService(lectures::LectureRecordingService *service);

// What each feature's logic is given, out of the app's services.
[[nodiscard]] onboarding::OnboardingServices onboardingServices();
[[nodiscard]] account::AccountServices accountServices();
[[nodiscard]] home::HomeServices homeServices();
[[nodiscard]] lectures::LecturePageServices lecturePageServices();
[[nodiscard]] sign_in::SignInServices signInServices();
[[nodiscard]] solve::SolveServices solveServices();
[[nodiscard]] study::StudyServices studyServices();

} // namespace ivra::app
