#include "media.h"

#include "fake_media.h"
#include "qt_media.h"

#include <QCoreApplication>

namespace ivra::media {

namespace {

std::unique_ptr<Media> &installed()
{
    static std::unique_ptr<Media> media;
    return media;
}

// The implementations hold QObjects, so they go with the application object rather than at
// static destruction.
void releaseOnExit()
{
    static const bool registered = [] {
        qAddPostRoutine([] { installed().reset(); });
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

Media::~Media() = default;

Media &media()
{
    if (!installed()) {
        releaseOnExit();
        installed() = std::make_unique<QtMedia>();
    }
    return *installed();
}

void installMedia(std::unique_ptr<Media> replacement)
{
    releaseOnExit();
    installed() = std::move(replacement);
}

FakeMedia &installFakes()
{
    auto fakes = std::make_unique<FakeMedia>();
    FakeMedia &ref = *fakes;
    installMedia(std::move(fakes));
    return ref;
}

} // namespace ivra::media
