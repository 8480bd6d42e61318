#pragma once

#include <core/error.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace ivra::backend {

// Removes what the app keeps of one student beside the account: every document of theirs in
// the store (lectures, sets, quizzes, solved problems, conversations, the whiteboard's live
// lesson and the user document), their stored files (uploads and lecture audio) and the given
// folders on this device; then the local databases are rewritten so that no deleted row stays
// on disk. Each step is tried even when one before it failed; failures are logged and the first
// one is returned.
[[nodiscard]] QCoro::Task<Result<void>> eraseAccountData(QString uid, QStringList localFolders);

} // namespace ivra::backend
