/*
 * Keeps a JSON list of user, folder and owed flag in one private file, and works off the removals
 * noted there. Nothing is cached: each change loads the whole list, edits it and writes it back,
 * so an object is no more than a path and can be made anew for each call. An entry can go from
 * noted to owed but not back, and forget takes it out. Removing a lecture writes the owed entry
 * first and then starts a detached run, which forgets each folder once the storage has removed it.
 */
#include "student_folders.h"

#include <firebase/auth.h>
#include <firebase/firestore/firestore.h>
#include <firebase/private_file.h>
#include <firebase/storage.h>

#include <backend/backend_log.h>
#include <core/detached.h>

#include <algorithm>

namespace ivra::backend {

namespace {

const QString kFileName = QStringLiteral("/student_folders.json");

} // namespace

StudentFolders::StudentFolders(QString filePath)
    : m_path(std::move(filePath))
{
}

StudentFolders StudentFolders::of(firebase::FirebaseApp &app)
{
    return StudentFolders(app.projectDir() + kFileName);
}

std::vector<StudentFolders::Entry> StudentFolders::load() const
{
    std::vector<Entry> entries;
    const Result<QByteArray> bytes = firebase::readPrivateFile(m_path);
    if (!bytes)
        return entries; // none kept yet
    const std::optional<Value> kept = Value::parseJson(*bytes);
    if (!kept) {
        log(lcBackend(), QStringLiteral("The list of storage folders could not be read: ") + m_path);
        return entries;
    }
    for (const Value &entry : kept->toList())
        entries.push_back({ entry["uid"].toString(), entry["folder"].toString(), entry["owed"].toBool() });
    return entries;
}

Result<void> StudentFolders::save(const std::vector<Entry> &entries) const
{
    ValueList list;
    for (const Entry &entry : entries)
        list.emplace_back(ValueMap { { "uid", entry.uid }, { "folder", entry.folder }, { "owed", entry.owed } });
    return firebase::writePrivateFile(m_path, Value(std::move(list)).toJsonText().toUtf8());
}

Result<void> StudentFolders::put(const QString &uid, const QString &folder, bool owed)
{
    std::vector<Entry> entries = load();
    // User and folder together identify an entry, so a folder is listed once for each user. With
    // an entry noted as not owed, owe sets the flag and saves; a later note of the same folder
    // then returns success without writing.
    const auto found = std::find_if(
        entries.begin(), entries.end(), [&](const Entry &e) { return e.uid == uid && e.folder == folder; });
    if (found == entries.end())
        entries.push_back({ uid, folder, owed });
    else if (found->owed || !owed)
        return {}; // known already; an owed removal stays owed
    else
        found->owed = true;
    return save(entries);
}

Result<void> StudentFolders::note(const QString &uid, const QString &folder)
{
    return put(uid, folder, false);
}

Result<void> StudentFolders::owe(const QString &uid, const QString &folder)
{
    return put(uid, folder, true);
}

Result<void> StudentFolders::forget(const QString &uid, const QString &folder)
{
    std::vector<Entry> entries = load();
    const auto gone = std::erase_if(entries, [&](const Entry &e) { return e.uid == uid && e.folder == folder; });
    // Forgetting a folder that is not listed succeeds and leaves the file untouched.
    return gone == 0 ? Result<void>() : save(entries);
}

QStringList StudentFolders::folders(const QString &uid, bool owedOnly) const
{
    QStringList found;
    for (const Entry &entry : load())
        if (entry.uid == uid && (entry.owed || !owedOnly))
            found << entry.folder;
    return found;
}

// The handle and the uid come by value because a detached run goes on after its caller has
// returned.
QCoro::Task<Result<void>> removeStudentFolders(AppHandle app, QString uid, bool every)
{
    if (!app)
        co_return appClosed();
    std::optional<Error> first;
    // The names are a copy taken before the first removal, so forget can rewrite the file while
    // the loop runs. Without "every" only owed folders are taken; those merely noted stay.
    for (const QString &folder : StudentFolders::of(*app).folders(uid, !every)) {
        // The app can close during a wait, so the handle is tested again before each use.
        if (!app)
            co_return appClosed();
        Result<void> removed = co_await app->storage().removeFolder(folder);
        // Each one is forgotten as it goes: a kill after it owes nothing more.
        if (removed && app)
            removed = StudentFolders::of(*app).forget(uid, folder);
        // This also catches a failed forget: the files are gone but the entry could not be taken
        // out. Either way the loop goes on to the next folder.
        if (!removed) {
            log(lcBackend(),
                QStringLiteral("Storage folder not removed: ") + folder + QStringLiteral(": ")
                    + removed.error().message);
            if (!first)
                first = removed.error();
        }
    }
    co_return first ? Result<void>(*first) : Result<void>();
}

// Entries are compared by their exact folder text, so a folder noted under another spelling would
// count as a different one.
QString lectureAudioFolder(const QString &lectureId)
{
    return QStringLiteral("lectures/") + lectureId;
}

QCoro::Task<Result<void>> removeLecture(AppHandle app, firebase::DocumentRef lecture)
{
    const Result<void> removed = co_await lecture.remove();
    // When the document could not be removed, its audio is left alone. The list is kept by user,
    // so without a signed-in user there is no entry to write.
    if (!removed || !app || !app->auth().currentUser())
        co_return removed;
    const QString uid = app->auth().currentUser()->uid;
    // Owed before it is tried: a kill or an offline stretch from here on still removes it.
    if (const Result<void> owed = StudentFolders::of(*app).owe(uid, lectureAudioFolder(lecture.id())); !owed)
        log(lcBackend(), QStringLiteral("A lecture's audio removal could not be kept: ") + owed.error().message);
    // Not awaited: the lecture is gone for the student whatever the storage answers, and what it
    // cannot remove now stays owed.
    startDetached(removeStudentFolders(app, uid, false), lcBackend(), QStringLiteral("Owed storage removal"));
    co_return removed;
}

} // namespace ivra::backend
