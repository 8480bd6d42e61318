#pragma once

#include <QString>

namespace ivra::whiteboard {

// The voice questions and the spoken answers wait in the system's temporary folder while in use,
// as "<temp>/ivraai_wb_<name>".
[[nodiscard]] QString wbTempPath(const QString &name);

// Removes every such file: those a page or player still holds, and those a run that ended
// without its clean-up left behind. They are one student's voice and answers.
void removeWbTempFiles();

} // namespace ivra::whiteboard
