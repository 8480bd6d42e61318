#pragma once

#include "image_picker.h"

namespace ivra::media {

class Camera;

// Gallery picks through the desktop's open dialog; camera photos through the Camera interface.
// A desktop cannot record a video from the camera here, so that reports "unavailable".
class QtImagePicker final : public ImagePicker {
public:
    explicit QtImagePicker(Camera *camera);

    QCoro::Task<Result<std::optional<PickedFile>>> pickImage(ImageSource source, ImagePickOptions options) override;
    QCoro::Task<Result<std::optional<PickedFile>>> pickVideo(ImageSource source) override;

private:
    Camera *m_camera;
};

} // namespace ivra::media
