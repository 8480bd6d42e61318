#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace ivra {
class Clock;
}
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
// app's life cycle, the time and the folder the chunks wait in. The app's are app(), with the
// store and devices it is given; a test or the benchmark puts its own store and folder in. None
// is owned.
struct LectureRecordingContext {
    media::AudioMedia *audio = nullptr;
    LectureChunkStore *store = nullptr;
    // Its return to the foreground checks that the audio still arrives.
    ui::AppLifecycle *lifecycle = nullptr;
    // Times the microphone's silences.
    const Clock *clock = nullptr;
    // The spool's folder, asked at each start: the signed-in account's, unless fixed.
    std::function<QString()> spoolRoot;

    // Chunks going to store, with the microphone of audio; the folder is session's student's
    // unless spoolRoot fixes it.
    [[nodiscard]] static LectureRecordingContext app(LectureChunkStore &store, const backend::Session &session,
        media::AudioMedia &audio, ui::AppLifecycle &lifecycle, const Clock &clock,
        std::optional<QString> spoolRoot = std::nullopt);
};

} // namespace ivra::lectures
