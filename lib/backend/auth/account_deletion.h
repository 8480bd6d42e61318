#pragma once

#include <backend/app_handle.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

namespace ivra::backend {

// Carries uid's owed deletion (OwedDeletions) on from where it stands: while the account is
// there and uid is signed in, its data is erased and the account deleted; then what this
// computer keeps of it in its databases goes (queued writes, offline copies, deleted rows) and
// the deletion is settled. When the account cannot go yet (the service out of reach, a sign-in
// too old, uid not signed in here), uid is signed out and the deletion stays owed, to be carried
// on at the next start or sign-in: it never ends in a signed-in account with its data. Done when
// nothing is owed for uid any more.
[[nodiscard]] QCoro::Task<Result<void>> carryOnDeletion(AppHandle app, QString uid);

// What the student is told, in the interface language, when a deletion could not finish yet,
// and when one owed finished at a sign-in.
[[nodiscard]] QString unfinishedDeletionText();
[[nodiscard]] QString finishedDeletionText();

} // namespace ivra::backend
