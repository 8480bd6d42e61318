#pragma once

#include <QString>

namespace ivra::lectures {

// The folder on this device where a student's lecture audio waits for its upload.
[[nodiscard]] QString ivraLectureSpoolFolder(const QString &uid);
// Erases that folder with all the audio in it, as the student's account goes.
void ivraEraseLectureSpool(const QString &uid);

} // namespace ivra::lectures
