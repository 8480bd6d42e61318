#pragma once

#include <backend/app_handle.h>

#include <firebase/firestore/document_ref.h>

#include <core/error.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <vector>

namespace ivra::backend {

// The storage folders of a student's files outside their own "users/<uid>" folder (a lecture's
// audio lies under the lecture), as this computer wrote to them, and those whose removal is still
// owed. Kept in the project folder, owner-only, so that neither a kill nor an offline stretch
// loses a removal, and the account's erasure finds every folder whatever documents point at it.
class StudentFolders {
public:
    explicit StudentFolders(QString filePath);
    // The open app's list, in its project folder.
    [[nodiscard]] static StudentFolders of(firebase::FirebaseApp &app);

    // uid is writing files into folder.
    [[nodiscard]] Result<void> note(const QString &uid, const QString &folder);
    // folder's files are to go.
    [[nodiscard]] Result<void> owe(const QString &uid, const QString &folder);
    [[nodiscard]] Result<void> forget(const QString &uid, const QString &folder);
    // uid's folders: every one, or those whose removal is owed.
    [[nodiscard]] QStringList folders(const QString &uid, bool owedOnly) const;

private:
    struct Entry {
        QString uid;
        QString folder;
        bool owed = false;
    };
    [[nodiscard]] std::vector<Entry> load() const;
    [[nodiscard]] Result<void> save(const std::vector<Entry> &entries) const;
    [[nodiscard]] Result<void> put(const QString &uid, const QString &folder, bool owed);

    QString m_path;
};

// Removes uid's folders whose removal is owed, or every one of them (the account's erasure), and
// forgets each one removed. Each is tried; the first failure is returned.
[[nodiscard]] QCoro::Task<Result<void>> removeStudentFolders(AppHandle app, QString uid, bool every);

// Where a lecture's audio chunks are stored.
[[nodiscard]] QString lectureAudioFolder(const QString &lectureId);

// Removes a lecture's document, then its audio without waiting for it: that removal is owed until
// the storage has done it.
[[nodiscard]] QCoro::Task<Result<void>> removeLecture(AppHandle app, firebase::DocumentRef lecture);

} // namespace ivra::backend
