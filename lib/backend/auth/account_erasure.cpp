#include "account_erasure.h"

#include <backend/files/student_folders.h>
#include <backend/records/flashcards_record.h>
#include <backend/records/ivra_problems_record.h>
#include <backend/records/quizzes_record.h>
#include <backend/records/recording_record.h>
#include <backend/records/users_record.h>

#include <firebase/firestore/firestore.h>
#include <firebase/storage.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <backend/backend_log.h>
#include <optional>

namespace ivra::backend {

namespace {

// A collection and the field that names a document's owner, by the user document or the uid.
struct OwnedDocuments {
    QStringView collection;
    const char *ownerField;
    bool byUid;
};

const OwnedDocuments kOwned[] = {
    { RecordingRecord::kCollection, "userID", false },
    { FlashcardsRecord::kCollection, "userRef", false },
    { FlashcardsRecord::kCollection, "uid", true },
    { QuizzesRecord::kCollection, "userRef", false },
    { QuizzesRecord::kCollection, "uid", true },
    { IvraProblemsRecord::kCollection, "uid", true },
    { u"conversations", "userRef", false },
};

// The step's outcome while the app is open, its closing otherwise. Not `app ? co_await step() :
// appClosed()`: GCC 12 destroys the temporaries of such a conditional twice (a heap corruption
// whenever the step fails with a message).
template <typename Step> QCoro::Task<Result<void>> whileOpen(AppHandle app, Step step)
{
    if (!app)
        co_return appClosed();
    co_return co_await step();
}

QSet<QString> &erasedHere()
{
    static QSet<QString> uids;
    return uids;
}

class Erasure {
public:
    void note(const Result<void> &step, const QString &what)
    {
        if (step)
            return;
        log(lcBackend(), QStringLiteral("Account erasure: ") + what + QStringLiteral(": ") + step.error().message);
        if (!m_first)
            m_first = step.error();
    }
    [[nodiscard]] Result<void> result() const { return m_first ? Result<void>(*m_first) : Result<void>(); }

private:
    std::optional<Error> m_first;
};

QCoro::Task<Result<void>> eraseDocuments(AppHandle app, OwnedDocuments owned, Value owner, Erasure *erasure)
{
    const QString collection = owned.collection.toString();
    if (!app)
        co_return appClosed();
    const Result<firebase::QuerySnapshot> found = co_await app->firestore()
                                                      .collection(collection)
                                                      .where(QString::fromLatin1(owned.ownerField), std::move(owner))
                                                      .get();
    if (!found)
        co_return found.error();
    if (found->metadata.fromCache)
        co_return Error { QStringLiteral("unavailable"), QStringLiteral("The document service cannot be reached."),
            {} };
    for (const firebase::DocumentSnapshot &document : found->docs) {
        if (!app)
            co_return appClosed();
        if (owned.collection == RecordingRecord::kCollection)
            erasure->note(co_await app->storage().removeFolder(lectureAudioFolder(document.reference.id())),
                document.reference.path());

        erasure->note(co_await document.reference.remove(), document.reference.path());
    }
    co_return Result<void>();
}

void eraseFolders(const QStringList &folders, Erasure &erasure)
{
    for (const QString &folder : folders) {
        const QFileInfo info(folder);
        // A link put in a folder's place goes itself: what it points at is not the app's.
        const bool removed
            = info.isSymLink() ? QFile::remove(folder) : !info.exists() || QDir(folder).removeRecursively();
        erasure.note(removed ? Result<void>()
                             : Result<void>(Error { QStringLiteral("unknown"), QStringLiteral("not removed"), {} }),
            folder);
    }
}

} // namespace

QCoro::Task<Result<void>> eraseAccountData(AppHandle app, QString uid, QStringList localFolders)
{
    // An empty uid would name every ownerless document.
    if (uid.isEmpty() || uid.contains(u'/'))
        co_return Error { QStringLiteral("invalid-argument"), QStringLiteral("No account to erase."), {} };
    if (!app)
        co_return appClosed();
    erasedHere().insert(uid);
    Erasure erasure;
    const firebase::DocumentRef user = UsersRecord::collection(app->firestore()).doc(uid);
    for (const OwnedDocuments &owned : kOwned) {
        Value owner = owned.byUid ? Value(uid) : user.toValue();
        erasure.note(co_await eraseDocuments(app, owned, std::move(owner), &erasure), owned.collection.toString());
    }
    const firebase::DocumentRef liveLesson
        = user.collection(QStringLiteral("whiteboard_live")).doc(QStringLiteral("current"));
    erasure.note(co_await liveLesson.remove(), liveLesson.path());
    // The lectures' audio this computer wrote or owes the removal of, whether or not a document
    // still names it.
    erasure.note(
        co_await whileOpen(app, [&] { return removeStudentFolders(app, uid, true); }), QStringLiteral("lecture audio"));
    // The user document goes last and only after the rest: an account kept because its data
    // could not all be found stays whole.
    if (erasure.result())
        erasure.note(co_await user.remove(), user.path());
    else
        erasedHere().remove(uid); // the user document stays: its leaving later is news again
    const QString files = QStringLiteral("users/") + uid;
    erasure.note(co_await whileOpen(app, [&] { return app->storage().removeFolder(files); }), files);
    // The removals are done only once the service has them.
    erasure.note(
        co_await whileOpen(app, [&] { return app->firestore().waitForPendingWrites(); }), QStringLiteral("removals"));
    // And what this computer kept of them to show while the service cannot be reached.
    erasure.note(
        co_await whileOpen(app, [&] { return app->firestore().forgetUser(uid); }), QStringLiteral("offline copies"));
    eraseFolders(localFolders, erasure);
    co_return erasure.result();
}

bool accountErasedHere(const QString &uid)
{
    return erasedHere().contains(uid);
}

void eraseLocalFolders(const QStringList &folders)
{
    Erasure erasure;
    eraseFolders(folders, erasure);
}

} // namespace ivra::backend
