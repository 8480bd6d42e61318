#pragma once

#include "camera.h"

#include <core/error.h>

#include <QByteArray>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::media {

// The desktop's stand-in for a phone's camera screen: a modal window with the first camera's
// live picture, "Take photo" and "Cancel". Completes with the JPEG of the photo, nothing when
// the user cancelled, or an Error when there is no camera or it failed.
QCoro::Task<Result<std::optional<QByteArray>>> captureStill(Camera *camera);

} // namespace ivra::media
