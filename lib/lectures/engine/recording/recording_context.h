#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ivra::media {
class AudioMedia;
}

namespace ivra::ui {
class AppLifecycle;
}

namespace ivra::backend {
class Session;
}

namespace ivra::lectures {

class LectureChunkStore;

// What the recording service reaches outside itself: the microphone, where the chunks go, the
// app's life cycle and the folder the chunks wait in. The app's are app(), with the store it is
// given; a test or the benchmark puts its own store and folder in. None is owned.
struct LectureRecordingContext {
    media::AudioMedia *audio = nullptr;
    LectureChunkStore *store = nullptr;
    // Its return to the foreground checks that the audio still arrives.
    ui::AppLifecycle *lifecycle = nullptr;
    // The spool's folder, asked at each start: the signed-in account's, unless fixed.
    std::function<QString()> spoolRoot;

    // The app's media and life cycle, chunks going to store; the folder is session's student's
    // unless spoolRoot fixes it.
    [[nodiscard]] static LectureRecordingContext app(
        LectureChunkStore &store, const backend::Session &session, std::optional<QString> spoolRoot = std::nullopt);
};

} // namespace ivra::lectures
