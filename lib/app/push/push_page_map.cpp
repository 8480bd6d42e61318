/*
 * Turns a notification's page name and decoded parameter map into the values that page's route
 * expects. buildPushParameters finds the page in a fixed table and hands its parameter list to
 * buildParameters, which reads one parameter after another through readParam. Text, bool and int
 * values are converted from the map alone, while a recording or flashcard set is first read from
 * Firestore and refused unless the signed-in user owns it. The first error ends the whole build,
 * so a page never receives a partly filled set.
 */
#include "push_page_map.h"

#include <backend/auth/session.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/recording_record.h>
#include <base/route_params.h>
#include <firebase/firebase_app.h>

#include <vector>

namespace ivra::app {

namespace {

using backend::ParameterData;
using backend::PushParamKind;

// How one parameter becomes a Value. readParam has a branch for each enumerator, so a new kind
// needs a branch there or it ends up as an empty Value.
enum class Read {
    Text,
    Bool,
    Int,
    OwnRecording, // a "recording" document of the signed-in user, read once
    OwnFlashcardSet, // a "flashcards" document of the signed-in user, read once
};

// The name serves twice: as the key looked up in the notification's map and as the key under which
// the result is stored for the page.
struct PushParam {
    QString name;
    Read read;
};

// An empty params list still differs from a page that is not in the table: the first gives empty
// ParameterData, the second gives nullopt.
struct PushPage {
    QString name;
    std::vector<PushParam> params;
};

// Pages with parameters, then the pages opened without any.
const std::vector<PushPage> &pushPages()
{
    using enum Read;
    // Built on the first call and shared from then on. Names are matched exactly, case included,
    // so spellings such as "soltiionpage2" must stay as they are. Parameter keys belong to their
    // page and differ even between similar ones: "Flashcard1" reads "fullCardsDetails",
    // "Flashcard1Copy" reads "fullCardDetails".
    static const std::vector<PushPage> pages = {
        { "soltiionpage2", { { "detailed", Text }, { "qManual", Text }, { "base64String", Text } } },
        { "detailed",
            { { "detailed", Text }, { "translatedDetailed", Text }, { "translatedContent", Text },
                { "translated", Bool } } },
        { "quiz", { { "quiz", Text }, { "qManual", Text } } },
        { "soltiionpage2Copy",
            { { "questionContent", Text }, { "title", Text }, { "simpleSolution", Text },
                { "detailedSolution", Text } } },
        { "detailedCopy",
            { { "detailed", Text }, { "detailed2", Text }, { "translatedContent", Text },
                { "translatedDetailed", Text }, { "translated", Bool } } },
        { "detailedquiz", { { "detailed", Text }, { "detailed2", Text } } },
        { "q1", { { "selected", Bool } } },
        { "q1Copy", { { "selected", Bool } } },
        { "Flashcard1", { { "fullCardsDetails", Text } } },
        { "Flashcard1Copy", { { "fullCardDetails", Text } } },
        { "Flashcard1Copy2", { { "fullCardsDetails", Text } } },
        { "FlashcardBackend", { { "fullCardsDetails", Text }, { "ref", OwnFlashcardSet } } },
        { "quiz1", { { "fullQuizzesDetails", Text }, { "feedback", Text } } },
        { "quiz1Backend", { { "fullQuizzesDetails", Text }, { "feedback", Text } } },
        { "quizSC", { { "fullQuizzesDetails", Text }, { "feedback", Text } } },
        { "postqiuz", { { "correctAnswers", Int }, { "totalQuestions", Int } } },
        { "postflashcards", { { "totalCards", Int } } },
        { "responseTest", { { "response", Text }, { "rwabodytext", Text } } },
        { "recordingsummary", { { "transcript", Text } } },
        { "summaryRecording2", { { "transcript", Text } } },
        { "summaryAudioDraft", { { "camelCase", OwnRecording } } },
        { "Accountsetting", {} },
        { "transitionpage", {} },
        { "reviews", {} },
        { "voice", {} },
        { "project2", {} },
        { "recentsolutionCopy", {} },
        { "login", {} },
        { "login2", {} },
        { "getstarted", {} },
        { "q2", {} },
        { "q3", {} },
        { "notificaiton", {} },
        { "voiceCopy", {} },
        { "transitionpag2", {} },
        { "welcomepage1Copy", {} },
        { "postwelcomes", {} },
        { "dashboard", {} },
        { "extra1", {} },
        { "extr2", {} },
        { "ext3", {} },
        { "ext4", {} },
        { "ext5", {} },
        { "ext6", {} },
        { "extr7", {} },
        { "extr8", {} },
        { "extr9", {} },
        { "extra10", {} },
        { "scanner4", {} },
        { "cropper", {} },
        { "newOnboarding1", {} },
        { "quizzpage", {} },
        { "quizzpage2", {} },
        { "chat", {} },
        { "voices", {} },
        { "transitoinDraft", {} },
        { "transitionpagePDF", {} },
        { "transitionRevidodiv", {} },
        { "fyp", {} },
        { "loadingPage", {} },
        { "loadingPageCopy", {} },
        { "loadingPageCopy2", {} },
        { "loadingPageQuizzies", {} },
        { "blank", {} },
        { "recordinglist", {} },
        { "template", {} },
        { "loadingPageFlashcards", {} },
        { "loadingPageFlashcardsCopy", {} },
        { "introVID", {} },
        { "extr2Copy", {} },
        { "UpdateRequiredPage", {} },
    };
    return pages;
}

// Uses the code Firestore gives for a refused read, so a local refusal looks the same to a caller.
// With name "ref" and what "a set" the message is: parameter "ref": not a set of the signed-in
// user.
Error notTheirs(const QString &name, const QString &what)
{
    return Error { QStringLiteral("permission-denied"),
        QStringLiteral("parameter \"%1\": not %2 of the signed-in user").arg(name, what), {} };
}

// Whether owner is the signed-in user's document; nobody signed in owns nothing.
bool ownedBySignedInUser(const std::optional<DocumentReference> &owner)
{
    // Full paths are compared rather than ids, so a document in another collection with the same
    // id does not match. A document that has no owner reference is refused as well.
    const std::optional<firebase::DocumentRef> user = backend::Session::instance().reference();
    return user && owner && owner->path == user->path();
}

// The set as the page's route reads a Document parameter: its id in the route's text form, for
// the route's resolver to read again. Another user's set is refused, as the store would refuse
// it in the cloud.
QCoro::Task<Result<Value>> ownFlashcardSet(ValueMap parameters, QString name)
{
    const auto reference
        = backend::getReferenceParameter(parameters, name, backend::FlashcardsRecord::kCollection.toString());
    if (!reference)
        co_return reference.error();
    // No reference is not an error: the parameter becomes an empty Value and the build goes on.
    if (!*reference)
        co_return Value();
    // Named and moved in: GCC 12 destroys temporaries of a co_await expression twice.
    firebase::DocumentRef set
        = backend::FlashcardsRecord::collection(firebase::FirebaseApp::instance().firestore()).doc((*reference)->id());
    const auto record = co_await backend::FlashcardsRecord::getDocumentOnce(std::move(set));
    if (!record)
        co_return record.error();
    // The owner is known only from the stored document, not from the notification, so this check
    // has to follow the read.
    if (!ownedBySignedInUser(record->userRef()))
        co_return notTheirs(name, QStringLiteral("a set"));
    // Gives text, where ownRecording gives the reference itself. If the reference cannot be
    // serialized, the result is an empty string.
    co_return Value(base::serializeParam(base::RouteValue(Value(**reference)), base::ParamType::DocumentReference)
                        .value_or(QString()));
}

// A lecture holds the student's voice and words: only its owner's recording opens, and one that
// is not there opens nothing rather than a page that waits for it for ever.
QCoro::Task<Result<Value>> ownRecording(ValueMap parameters, QString name)
{
    const auto reference
        = backend::getReferenceParameter(parameters, name, backend::RecordingRecord::kCollection.toString());
    if (!reference)
        co_return reference.error();
    if (!*reference)
        co_return Value();
    const firebase::DocumentRef document
        = backend::RecordingRecord::collection(firebase::FirebaseApp::instance().firestore()).doc((*reference)->id());
    const Result<firebase::DocumentSnapshot> snapshot = co_await document.get();
    if (!snapshot)
        co_return snapshot.error();
    // A failed read has already returned above; a snapshot that does not make a valid record stops
    // here, before its owner is looked at.
    const Result<backend::RecordingRecord> record = backend::RecordingRecord::fromSnapshot(*snapshot);
    if (!record)
        co_return record.error();
    if (!ownedBySignedInUser(record->userID()))
        co_return notTheirs(name, QStringLiteral("a recording"));
    // The record read above serves the ownership check only; the page is given the reference.
    co_return Value(**reference);
}

// The two document kinds suspend for a Firestore read, the others finish without waiting. The map
// may be moved in those branches because this coroutine holds its own copy.
QCoro::Task<Result<Value>> readParam(ValueMap parameters, PushParam param)
{
    switch (param.read) {
    case Read::Text:
        co_return backend::getParameter(parameters, param.name, PushParamKind::Text);
    case Read::Bool:
        co_return backend::getParameter(parameters, param.name, PushParamKind::Bool);
    case Read::Int:
        co_return backend::getParameter(parameters, param.name, PushParamKind::Int);
    case Read::OwnRecording:
        co_return co_await ownRecording(std::move(parameters), param.name);
    case Read::OwnFlashcardSet:
        co_return co_await ownFlashcardSet(std::move(parameters), param.name);
    }
    // Reached only if read holds something other than the enumerators.
    co_return Value();
}

// Both arguments are taken by value so that the coroutine frame owns them: the loop still refers
// to params after each suspension.
QCoro::Task<Result<ParameterData>> buildParameters(std::vector<PushParam> params, ValueMap parameters)
{
    ParameterData data;
    for (const PushParam &param : params) {
        // The map is copied for each parameter because the next one needs it whole. For
        // "FlashcardBackend", moving it while reading "fullCardsDetails" would leave nothing to
        // find "ref" in.
        Result<Value> value = co_await readParam(parameters, param);
        // Values gathered so far are dropped: if "ref" names another user's set, the
        // "fullCardsDetails" already read is lost with it.
        if (!value)
            co_return value.error();
        // Empty values are inserted too, so after a successful build each declared parameter has
        // its key in allParams.
        data.allParams.insert(param.name, std::move(*value));
    }
    co_return data;
}

} // namespace

QStringList pushPageNames()
{
    QStringList names;
    for (const PushPage &page : pushPages())
        names.append(page.name);
    return names;
}

// Whether the page is known is decided before anything is awaited. A QCoro::Task starts running
// when it is created, so the first read may already be under way when this returns.
std::optional<QCoro::Task<Result<ParameterData>>> buildPushParameters(const QString &pageName, ValueMap parameters)
{
    for (const PushPage &page : pushPages())
        if (page.name == pageName)
            return buildParameters(page.params, std::move(parameters));
    return std::nullopt;
}

} // namespace ivra::app
