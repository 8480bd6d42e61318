#pragma once

#include "error.h"

#include <QString>

namespace ivra {

// The program's temporary files hold the student's voice and texts. They live in a folder of
// the program's own in the system's temporary folder, "<temp>/ivraai-<uid>", which only the user
// can enter: on a machine shared with others nobody else reads them or puts anything at their
// names. Each file in it is made with createOwnFile.

// The folder's path, once it is there as the user's own: made 0700 when missing, closed to others
// when it is ours; a link (never followed), a file, a FIFO or another user's folder at its name
// is moved aside first. Fails when there is no temporary folder or the name cannot be had.
[[nodiscard]] Result<QString> ownTempFolder();

// Removes everything in the folder, what earlier runs left included. A link at its name is not
// followed, and another user's folder there is not touched.
[[nodiscard]] Result<void> clearOwnTempFolder();

} // namespace ivra
