#pragma once

#include <core/error.h>

#include <QString>

namespace ivra::whiteboard {

// The voice questions and the spoken answers wait in the program's own temporary folder while
// in use, as "<own temp>/wb_<name>"; the path once that folder is there.
[[nodiscard]] Result<QString> wbTempPath(const QString &name);

} // namespace ivra::whiteboard
