#pragma once

#include "picked_file.h"

#include <core/error.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::media {

enum class ImageSource { Gallery, Camera };

struct ImagePickOptions {
    // A wider photo is scaled down to this width, keeping its aspect ratio.
    std::optional<int> maxWidth;
    // JPEG quality 0..100 for a photo that is re-encoded.
    std::optional<int> imageQuality;
};

// Picks one photo or video from the gallery or the camera. Nothing chosen is an empty
// optional; a picker that could not work is an Error.
class ImagePicker {
public:
    virtual ~ImagePicker() = default;
    virtual QCoro::Task<Result<std::optional<PickedFile>>> pickImage(ImageSource source, ImagePickOptions options) = 0;
    virtual QCoro::Task<Result<std::optional<PickedFile>>> pickVideo(ImageSource source) = 0;
};

} // namespace ivra::media
