#pragma once

#include <study_sets/engine/api/live_request.h>

#include <core/error.h>

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>

namespace ivra::firebase {
class Storage;
}

namespace ivra::study {

// Stores the request's source at path in storage with the content type of its extension,
// reporting the fraction written, and gives its download URL. A picked file is read only now, once.
[[nodiscard]] QCoro::Task<Result<QString>> liveUpload(
    firebase::Storage *storage, IvraLiveRequest request, QString path, std::function<void(double)> onProgress);

} // namespace ivra::study
