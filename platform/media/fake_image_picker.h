/*
 * Declares an image picker for tests that is scripted through picks() and inspected through
 * requests(). Photo and video requests land in one list in call order, told apart by a flag.
 */
#pragma once

#include "image_picker.h"
#include "scripted_picks.h"

#include <vector>

namespace ivra::media {

// Answers each pick with the next scripted outcome (picks()); records every request.
class FakeImagePicker final : public ImagePicker {
public:
    // One logged call; for a video the options stay default, since pickVideo() takes none.
    struct Request {
        ImageSource source;
        bool video = false;
        ImagePickOptions options;
    };

    [[nodiscard]] ScriptedPicks &picks() { return m_picks; }
    [[nodiscard]] const std::vector<Request> &requests() const { return m_requests; }

    QCoro::Task<Result<std::optional<PickedFile>>> pickImage(ImageSource source, ImagePickOptions options) override;
    QCoro::Task<Result<std::optional<PickedFile>>> pickVideo(ImageSource source) override;

private:
    ScriptedPicks m_picks;
    std::vector<Request> m_requests;
};

} // namespace ivra::media
