#pragma once

#include <core/error.h>

#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <optional>

class QObject;

namespace ivra::firebase {

// What a finished download answered. The body is on disk only for a 2xx status.
struct DownloadedFile {
    int statusCode = 0;
    std::optional<QString> mimeType; // the content type without its parameters
    qint64 bytes = 0;
};

inline constexpr int kMaxDownloadRedirects = 5;
inline constexpr int kDefaultDownloadIdleMs = 30'000;

// Where a redirect from `from` leads, given the reply's target (relative or whole): an http or
// https URL, or a file URL only when `from` is one too, so no server can point the download at
// a local file. Otherwise why it is not followed.
[[nodiscard]] Result<QUrl> redirectTarget(const QUrl &from, const QUrl &target);

// GETs url into the file at path, streaming the body to disk as it arrives; a file it creates
// is the owner's alone (0600), as what is downloaded may be personal. Only http, https
// and file URLs (also as redirect targets, at most 5). A transfer that receives nothing for
// idleTimeoutMs fails with "deadline-exceeded"; other transfer failures with "unavailable".
// With an owner, the transfer is aborted at the event loop's next turn after the owner is
// destroyed, and fails with "cancelled".
[[nodiscard]] QCoro::Task<Result<DownloadedFile>> downloadToFile(
    QUrl url, QString path, int idleTimeoutMs = kDefaultDownloadIdleMs, const QObject *owner = nullptr);

} // namespace ivra::firebase
