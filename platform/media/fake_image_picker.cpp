/*
 * Logs each photo or video request, then answers from the one script both kinds share, so outcomes
 * are used up in call order.
 */
#include "fake_image_picker.h"

namespace ivra::media {

QCoro::Task<Result<std::optional<PickedFile>>> FakeImagePicker::pickImage(ImageSource source, ImagePickOptions options)
{
    m_requests.push_back({ source, false, options });
    co_return m_picks.next();
}

QCoro::Task<Result<std::optional<PickedFile>>> FakeImagePicker::pickVideo(ImageSource source)
{
    m_requests.push_back({ source, true, {} });
    co_return m_picks.next();
}

} // namespace ivra::media
