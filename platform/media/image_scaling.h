#pragma once

#include "image_picker.h"
#include "picked_file.h"

namespace ivra::media {

// A picked photo as the picker hands it over: without options, untouched. With a maximum width
// or a quality, a decodable still image is scaled down to at most that width and re-encoded
// as JPEG at that quality (100 without one), and its name gets the ".jpg" extension to match.
// GIFs stay untouched so their animation survives, as does anything Qt cannot decode.
[[nodiscard]] PickedFile prepareImage(PickedFile file, const ImagePickOptions &options);

} // namespace ivra::media
