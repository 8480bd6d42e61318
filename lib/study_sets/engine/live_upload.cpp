/*
 * Moves a request's source into storage: the bytes come from memory or from the picked file, go up
 * under the given path with progress reported, and end as a download URL. Each step returns its
 * error at once, so a URL is only asked for after a completed upload.
 */
#include "live_upload.h"

#include "live_protocol.h"

#include <firebase/storage.h>

#include <core/outside_file.h>

namespace ivra::study {

namespace {

Result<QByteArray> readSource(const IvraLiveRequest &request)
{
    if (request.filePath.isEmpty())
        return request.bytes;
    Result<QByteArray> read = readOutsideFile(request.filePath, LiveProtocol::kMaxFileBytes);
    // The reader's own code is replaced by "upload" while its message is kept for diagnosis.
    if (!read)
        return Error { QStringLiteral("upload"), read.error().message, {} };
    return read;
}

} // namespace

QCoro::Task<Result<QString>> liveUpload(
    firebase::Storage *storage, IvraLiveRequest request, QString path, std::function<void(double)> onProgress)
{
    Result<QByteArray> bytes = readSource(request);
    if (!bytes)
        co_return bytes.error();
    const firebase::StorageRef reference = storage->ref(path); // storage is not used after the first wait
    const firebase::UploadTask task = reference.putData(std::move(*bytes), { LiveProtocol::contentType(path), {} });
    // Cancelled with this frame, also when the upload fails.
    const Subscription progress = task.snapshotEvents().listen([onProgress](const firebase::TaskSnapshot &snapshot) {
        // An empty source has a total of 0, which would make the fraction a division by zero.
        if (snapshot.totalBytes > 0)
            onProgress(double(snapshot.bytesTransferred) / double(snapshot.totalBytes));
    });
    const Result<firebase::TaskSnapshot> uploaded = co_await task.result();
    if (!uploaded)
        co_return uploaded.error();
    co_return co_await reference.getDownloadURL();
}

} // namespace ivra::study
