#pragma once

#include "storage_problem_box.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <functional>

namespace ivra::app {

// Shows the box and awaits the student's answer; tests answer without waiting.
using StorageAsk = std::function<QCoro::Task<StorageChoice>(StorageProblemBox *)>;

// Before the backend opens anything: proves the project folder takes files and looks at each
// database. An unwritable folder or a read-only database is shown and ends start-up; a damaged
// database is shown and either moved aside (start-up goes on with fresh data) or left alone
// (start-up ends). False when start-up must end, after logging why.
[[nodiscard]] QCoro::Task<bool> checkStorage(QString projectDir, StorageAsk ask);

// The live answer: the box shown in the stored (else the system's) language, awaited.
[[nodiscard]] QCoro::Task<StorageChoice> askStudent(StorageProblemBox *box);

// The line a start that cannot go on leaves on stderr.
void logCouldNotStart(const QString &reason);

} // namespace ivra::app
