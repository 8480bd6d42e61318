#pragma once

#include <core/error.h>

class QSqlDatabase;

namespace ivra::firebase {

// Rewrites an open database with only its live rows (VACUUM) and empties its write-ahead log, so
// no byte of a deleted row stays in the file or the log. The connection must have no statement
// in progress.
[[nodiscard]] Result<void> compactSqlite(const QSqlDatabase &db);

} // namespace ivra::firebase
