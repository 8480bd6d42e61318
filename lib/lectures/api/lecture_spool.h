#pragma once

#include <QString>

namespace ivra::lectures {

// The folder on this device where a student's lecture audio waits for its upload.
[[nodiscard]] QString ivraLectureSpoolFolder(const QString &uid);

} // namespace ivra::lectures
