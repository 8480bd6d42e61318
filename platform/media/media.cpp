#include "media.h"

#include "fake_media.h"
#include "qt_media.h"

#include <core/service_slot.h>

namespace ivra::media {

namespace {
using Installed = ServiceSlot<Media, QtMedia>;
} // namespace

Media::~Media() = default;

Media &media()
{
    return Installed::get();
}

void installMedia(std::unique_ptr<Media> replacement)
{
    Installed::install(std::move(replacement));
}

FakeMedia &installFakes()
{
    return Installed::installNew<FakeMedia>();
}

} // namespace ivra::media
