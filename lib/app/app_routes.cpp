/*
 * Builds the app's route table, which pairs route names and paths with functions that create the
 * pages. The small helpers at the top produce those functions for the common cases: a plain page,
 * one with haptics, one with its feature's services, a tab and the sign-in page. They fetch the
 * services a page needs when the page is created, not when the table is. Pages whose arguments fit
 * no helper have a lambda in their row. The legacy routes are appended at the end.
 */
#include "app_routes.h"

#include "app_services.h"
#include "live_session_context.h"
#include "sign_in_switch.h"

#include <account/accountsetting_widget.h>
#include <app/nav_bar/nav_bar_page.h>
#include <app/nav_bar/nav_tabs.h>
#include <chat/ui/chat_page.h>
#include <chat/voice/voice_pages.h>
#include <lectures/lecture_page/summary_audio_draft_widget.h>
#include <lectures/mockups/summary_mockups.h>
#include <lectures/mockups/template_widget.h>
#include <lectures/mockups/voices_widget.h>
#include <lectures/recordings/recordinglist_widget.h>
#include <legacy_pages/legacy_routes.h>
#include <onboarding/ui/onboarding_widget.h>
#include <sign_in/auth_page.h>
#include <solve/pages/cropper_widget.h>
#include <solve/pages/detailed_copy_widget.h>
#include <solve/pages/detailed_widget.h>
#include <solve/pages/detailedquiz_widget.h>
#include <solve/pages/quiz_widget.h>
#include <solve/pages/response_test_widget.h>
#include <solve/pages/scanner4_widget.h>
#include <solve/pages/soltiionpage2_copy_widget.h>
#include <solve/pages/soltiionpage2_widget.h>
#include <solve/saved/recentsolution_copy_widget.h>
#include <study_sets/legacy/flashcard_overview.h>
#include <study_sets/legacy/quiz_sc_widget.h>
#include <study_sets/lists/quizzpage_widget.h>
#include <study_sets/live/live_study_page.h>
#include <study_sets/pages/flashcard_routes.h>
#include <study_sets/pages/postflashcards_widget.h>
#include <study_sets/pages/postqiuz_widget.h>
#include <study_sets/pages/quiz_routes.h>
#include <ui_kit/framing/scaled_page.h>
#include <ui_kit/pages/blank_widget.h>
#include <ui_kit/pages/loading_page_copy_widget.h>
#include <ui_kit/pages/loading_page_flashcards_copy_widget.h>
#include <ui_kit/pages/loading_page_flashcards_widget.h>
#include <ui_kit/pages/loading_page_quizzies_widget.h>
#include <ui_kit/pages/transition_revidodiv_widget.h>
#include <ui_kit/pages/transitionpag2_widget.h>
#include <ui_kit/pages/transitionpage_pdf_widget.h>
#include <ui_kit/pages/transitionpage_widget.h>
#include <ui_kit/pages/transitoin_draft_widget.h>
#include <ui_kit/pages/update_required_page_widget.h>

#include <firebase/firebase_app.h>
#include <ui/device/device.h>

namespace ivra::app {

namespace {

// For pages that need neither parameters nor services: W must have a default constructor, and
// whatever parameters the route carries are dropped. Each call makes a new widget without a
// parent, so the caller has to take it over.
template <typename W> shell::FFRoute::PageBuilder page()
{
    return [](const shell::FFParameters &) { return new W; };
}

// A page that gives haptic feedback, built with the device's.
template <typename W> shell::FFRoute::PageBuilder feltPage()
{
    // W must accept a parent and a haptics pointer, in that order. appServices() is called when
    // the page is created, so building the table does not need it for these rows.
    return [](const shell::FFParameters &) { return new W(nullptr, &appServices().haptics); };
}

// A page built from its parameters and its feature's services.
template <auto build, auto services> shell::FFRoute::PageBuilder withServices()
{
    // Both functions are template arguments, so the lambda captures nothing. services() runs anew
    // for each page, and its result must fit the second parameter of build; a page that needs a
    // third argument cannot use this helper and gets its own lambda below.
    return [](const shell::FFParameters &params) { return build(params, services()); };
}

// "dashboard" and "quizzpage2": the shell on that tab, or with parameters the tab's page alone,
// framed here because the row is the shell's, which sizes itself.
shell::FFRoute::PageBuilder tabOrShell(QString tab)
{
    // The tab is captured by value because the builder outlives this call. The return type is
    // spelled out since the two branches return different widget classes, from which a lambda
    // cannot deduce one type.
    return [tab](const shell::FFParameters &params) -> QWidget * {
        // Which parameter is present makes no difference. "/dashboard" without any opens the shell
        // on kHomeTab; with one, the same path gives only the page buildTabPage makes for
        // kHomeTab, without the shell around it.
        if (params.isEmpty())
            return new NavBarPage(nullptr, tab);
        return new kit::IvraScaledPage(nullptr, buildTabPage(tab));
    };
}

// "login" in sign-up mode, "login2" in sign-in mode.
shell::FFRoute::PageBuilder authPage(bool signUp)
{
    return [signUp](const shell::FFParameters &) { return new sign_in::IvraAuthPage(signInServices(), signUp); };
}

// The onboarding, on its first question when "start" is true.
QWidget *onboardingPage(const shell::FFParameters &params)
{
    // The result is a general Value, not a bool, so its type is checked before it is used below.
    const Value start = params.getParam(QStringLiteral("start"), base::ParamType::Bool).value();
    const AppServices services = appServices();
    // isBool() comes first, so a "start" that did not yield a bool counts as false and the
    // onboarding does not jump to its first question. Only a real true does that.
    return new onboarding::IvraOnboardingWidget(
        onboardingServices(), services.media, services.notifier, services.session, start.isBool() && start.toBool());
}

} // namespace

// The closure keeps the notifier's address, not a copy, so the notifier must outlive the routes
// that hold this builder.
shell::FFRoute::PageBuilder initialPageBuilder(shell::AppStateNotifier &appStateNotifier)
{
    return [notifier = &appStateNotifier](const shell::FFParameters &) { return new SignInSwitch(nullptr, *notifier); };
}

// Not everything here waits for a page to open. The FlashcardBackend row asks
// FirebaseApp::instance() for its Firestore at once, to make its resolvers, and the legacy routes
// read appServices() at the end. Both must therefore be usable before this is called. The scanner4
// row keeps the notifier's address just as the initial page does.
QList<shell::FFRoute> appRoutes(shell::AppStateNotifier &appStateNotifier)
{
    using namespace kit;
    // Marks pages that handle their own size. Rows that leave it out take FFRoute's default
    // framing, so adding or dropping it changes how a page is laid out, not just how it is listed.
    constexpr auto kSelfSized = shell::PageFraming::SelfSized;
    // A row holds the route's name, then its path, and the two can differ: "summaryAudioDraft"
    // lives at "/lecture_transcript", and "Accountsetting" at "/accountsetting" with a small a.
    // Code navigates by name as well as by path, so neither can be changed alone. The account
    // steps, for instance, go to "login2" and "welcomepage1Copy" by name after a sign-out or a
    // deletion.
    QList<shell::FFRoute> routes {
        { "_initialize", "/", false, initialPageBuilder(appStateNotifier), kSelfSized },
        { "transitionpage", "/transitionpage", false, feltPage<TransitionpageWidget>(), kSelfSized },
        { "login", "/login", false, authPage(true), kSelfSized },
        { "login2", "/login2", false, authPage(false), kSelfSized },
        { "transitionpag2", "/transitionpag2", false, page<Transitionpag2Widget>() },
        { "welcomepage1Copy", "/welcomepage1Copy", false, &onboardingPage, kSelfSized },
        { "whiteboard", "/whiteboard", true,
            [](const shell::FFParameters &) { return new NavBarPage(nullptr, kWhiteboardTab); }, kSelfSized },
        { "dashboard", "/dashboard", false, tabOrShell(kHomeTab), kSelfSized },
        { "quizzpage2", "/quizzpage2", false, tabOrShell(kLibraryTab), kSelfSized },
        { "transitoinDraft", "/transitoinDraft", false, page<TransitoinDraftWidget>() },
        { "transitionpagePDF", "/transitionpagePDF", false, page<TransitionpagePDFWidget>() },
        { "transitionRevidodiv", "/transitionRevidodiv", false, page<TransitionRevidodivWidget>() },
        { "loadingPageCopy", "/loadingPageCopy", false, feltPage<LoadingPageCopyWidget>(), kSelfSized },
        { "loadingPageQuizzies", "/loadingPageQuizzies", false, feltPage<LoadingPageQuizziesWidget>(), kSelfSized },
        { "blank", "/blank", false, page<BlankWidget>() },
        { "loadingPageFlashcards", "/loadingPageFlashcards", false, feltPage<LoadingPageFlashcardsWidget>(),
            kSelfSized },
        { "loadingPageFlashcardsCopy", "/loadingPageFlashcardsCopy", false,
            feltPage<LoadingPageFlashcardsCopyWidget>() },
        { "UpdateRequiredPage", "/updateRequiredPage", false,
            [](const shell::FFParameters &) {
                // Needs the device's URL launcher, which neither page() nor feltPage() passes on.
                return new UpdateRequiredPageWidget(nullptr, appServices().device.urlLauncher());
            } },
        { "soltiionpage2", "/soltiionpage2", false, withServices<&solve::Soltiionpage2Widget::build, &solveServices>(),
            kSelfSized },
        { "detailed", "/detailed", false, withServices<&solve::DetailedWidget::build, &solveServices>(), kSelfSized },
        { "quiz", "/quiz", false, withServices<&solve::QuizWidget::build, &solveServices>(), kSelfSized },
        { "soltiionpage2Copy", "/soltiionpage2Copy", false,
            withServices<&solve::Soltiionpage2CopyWidget::build, &solveServices>(), kSelfSized },
        { "recentsolutionCopy", "/recentsolutionCopy", false,
            [](const shell::FFParameters &) { return new solve::RecentsolutionCopyWidget(solveServices()); } },
        { "detailedCopy", "/detailedCopy", false, withServices<&solve::DetailedCopyWidget::build, &solveServices>(),
            kSelfSized },
        { "detailedquiz", "/detailedquiz", false, withServices<&solve::DetailedquizWidget::build, &solveServices>(),
            kSelfSized },
        { "scanner4", "/scanner4", false,
            [notifier = &appStateNotifier](
                const shell::FFParameters &) { return new solve::Scanner4Widget(solveServices(), *notifier); } },
        { "cropper", "/cropper", false, page<solve::CropperWidget>() },
        { "responseTest", "/responseTest", false, page<solve::ResponseTestWidget>() },
        { "chat", "/chat", false,
            [](const shell::FFParameters &) {
                // Taken once per page, so the chat context and the device and media arguments come
                // from the same set of services.
                const AppServices services = appServices();
                return new chat::IvraChatPage(nullptr,
                    chat::IvraChatContext::app(
                        services.state, firebase::FirebaseApp::instance(), services.session, services.clock),
                    { services.device, services.media });
            },
            kSelfSized },
        { "voice", "/voice", false, page<chat::VoiceWidget>() },
        { "voiceCopy", "/voiceCopy", false, page<chat::VoiceCopyWidget>() },
        { "Accountsetting", "/accountsetting", false,
            [](const shell::FFParameters &) { return new account::AccountsettingWidget(accountServices()); },
            kSelfSized },
        { "quiz1", "/quiz1", false, withServices<&study::Quiz1Widget::build, &studyServices>(), kSelfSized },
        { "quiz1Backend", "/quiz1Backend", false, withServices<&study::Quiz1BackendWidget::build, &studyServices>(),
            kSelfSized },
        { "postqiuz", "/postqiuz", false, withServices<&study::PostqiuzWidget::build, &studyServices>(), kSelfSized },
        { "Flashcard1", "/flashcard1", false, withServices<&study::Flashcard1Widget::build, &studyServices>(),
            kSelfSized },
        { "FlashcardBackend", "/flashcardBackend", false,
            withServices<&study::FlashcardBackendWidget::build, &studyServices>(), kSelfSized,
            study::FlashcardBackendWidget::resolvers(firebase::FirebaseApp::instance().firestore()) },
        { "postflashcards", "/postflashcards", false,
            withServices<&study::PostflashcardsWidget::build, &studyServices>() },
        { "quizSC", "/quizSC", false, withServices<&study::QuizSCWidget::build, &studyServices>() },
        { "Flashcard1Copy", "/flashcard1Copy", false,
            withServices<&study::Flashcard1CopyWidget::build, &studyServices>() },
        { "Flashcard1Copy2", "/flashcard1Copy2", false,
            withServices<&study::Flashcard1Copy2Widget::build, &studyServices>() },
        { "quizzpage", "/quizzpage", false, withServices<&study::QuizzpageWidget::build, &studyServices>(),
            kSelfSized },
        { "ivraLive", "/ivraLive", true,
            [](const shell::FFParameters &params) {
                // Takes the live session context between the parameters and the study services,
                // one argument more than withServices() can give. Both are obtained afresh each
                // time the page is built.
                return study::IvraLiveStudyPage::build(params, liveSessionContext(), studyServices());
            },
            kSelfSized },
        { "recordinglist", "/recordinglist", false,
            [](const shell::FFParameters &params) {
                const AppServices services = appServices();
                // recordingService is handed over by address, whereas solveServices and its like
                // are called on the spot and their result is passed.
                return lectures::RecordinglistWidget::build(params, firebase::FirebaseApp::instance(), services.session,
                    &recordingService, services.device, services.clock, services.media);
            },
            kSelfSized },
        { "summaryAudioDraft", "/lecture_transcript", false,
            withServices<&lectures::SummaryAudioDraftWidget::build, &lecturePageServices>(), kSelfSized },
        { "recordingsummary", "/recordingsummary", false,
            withServices<&lectures::RecordingsummaryWidget::build, &lecturePageServices>() },
        { "summaryRecording2", "/summaryRecording2", false,
            withServices<&lectures::SummaryRecording2Widget::build, &lecturePageServices>() },
        { "voices", "/voices", false, page<lectures::VoicesWidget>() },
        { "template", "/template", false,
            [](const shell::FFParameters &) { return new lectures::TemplateWidget(appServices().media); } },
    };
    // Read while the table is built, unlike the services inside the builders above, so the legacy
    // routes receive what appServices() returns at this moment.
    const AppServices services = appServices();
    routes << legacy::legacyRoutes(services.state, services.haptics, services.media, services.device.permissions());
    return routes;
}

} // namespace ivra::app
