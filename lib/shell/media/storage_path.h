#pragma once

#include <QString>

namespace ivra::shell {

// "users/" + uid + "/uploads": the folder of a user's picked files in cloud storage.
[[nodiscard]] QString uploadPathPrefix(const QString &uid);

// pathPrefix without trailing "/", then "/" + micros + "." + the extension: "mp4" for a video,
// else the text after the last "." of fileName (the whole name when it has none), letter case
// kept.
[[nodiscard]] QString storagePath(QString pathPrefix, const QString &fileName, bool isVideo, qint64 micros);

} // namespace ivra::shell
