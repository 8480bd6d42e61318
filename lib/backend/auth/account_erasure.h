#pragma once

#include <backend/app_handle.h>

#include <core/error.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace ivra::backend {

// Removes what the app keeps of one student beside the account: every document of theirs in
// the store (lectures, sets, quizzes, solved problems, conversations, the whiteboard's live
// lesson and the user document), their stored files (their own folder, and lecture audio found
// through the lectures and through the folders this computer wrote or owes) and the given
// folders on this device. Run while the student is still signed in: the service lets only them
// erase their data. It fails unless the service itself answered: a search answered from what
// this computer holds may miss documents, and a removal still queued is not done. Each step is
// tried even when one before it failed, but the user document, which goes only when everything
// before it went; failures are logged and the first one is returned.
[[nodiscard]] QCoro::Task<Result<void>> eraseAccountData(AppHandle app, QString uid, QStringList localFolders);

// Whether this process has begun erasing uid's data: its user document leaving the service is
// then no news from another computer.
[[nodiscard]] bool accountErasedHere(const QString &uid);

// Removes the folders on this device; failures are logged.
void eraseLocalFolders(const QStringList &folders);

} // namespace ivra::backend
