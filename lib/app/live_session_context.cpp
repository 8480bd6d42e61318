/*
 * Bundles the callbacks through which a live study session uploads its input, calls the generation
 * function, finds its document and reports finished sets. The lambdas look up storage, Firestore,
 * session and language when they are called, so a context kept across a sign-in or a language
 * change answers with the current values.
 */
#include "live_session_context.h"

#include "app_services.h"

#include <home/engine/home_log.h>
#include <home/engine/home_widgets.h>
#include <study_sets/engine/live_upload.h>
#include <study_sets/study_sets_log.h>

#include <backend/auth/session.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/quizzes_record.h>
#include <base/app_state.h>
#include <i18n/localizations.h>

#include <firebase/firebase_app.h>
#include <firebase/functions.h>
#include <firebase/storage.h>

#include <core/detached.h>

namespace ivra::app {

namespace {

// Name and data are taken by value so that the coroutine's frame owns them while the call is
// awaited; references could be left pointing at arguments that are gone.
QCoro::Task<Result<Value>> callFunction(QString name, Value data, const QObject *owner)
{
    const firebase::HttpsCallable callable
        = firebase::Functions::instance().httpsCallable(name, { .timeoutMs = study::LiveProtocol::kCallTimeoutMs });
    co_return co_await callable.call(std::move(data), owner);
}

void countSetMade(bool quiz)
{
    // Today's count in the app state goes up whether or not someone is signed in; the counter on
    // the user document needs a user reference.
    base::FFAppState &state = base::FFAppState::instance();
    state.setTodaysCompleted(state.TodaysCompleted() + 1);
    if (const auto user = backend::Session::instance().reference()) {
        // The two names differ in the case of "of". They are document keys, so making them alike
        // would increment a different field.
        const QString field = quiz ? QStringLiteral("numberofQuizzes") : QStringLiteral("numberOfFlashcards");
        // A failed increment only leaves the usage counter behind.
        startDetached(
            user->update({ { field, Value(FieldValue::increment(Value(qint64(1)))) } }), lcStudySets(), field);
    }
}

} // namespace

study::LiveSessionContext liveSessionContext()
{
    return {
        .upload =
            [](study::IvraLiveRequest request, QString path, std::function<void(double)> onProgress) {
                return study::liveUpload(
                    &firebase::Storage::instance(), std::move(request), std::move(path), std::move(onProgress));
            },
        .call = &callFunction,
        .document =
            [](bool quiz, QString id) {
                firebase::Firestore &store = firebase::FirebaseApp::instance().firestore();
                return (quiz ? backend::QuizzesRecord::collection(store) : backend::FlashcardsRecord::collection(store))
                    .doc(std::move(id));
            },
        .uid = [] { return backend::Session::instance().uid(); },
        .locale = [] { return i18n::FFLocalizations::of().languageCode(); },
        .countMade = &countSetMade,
        .cardsFinished =
            [] {
                startDetached(home::IvraHomeWidgets::sync(homeServices(), { .refreshCards = true }), lcHome(),
                    QStringLiteral("Home widgets"));
            },
    };
}

} // namespace ivra::app
