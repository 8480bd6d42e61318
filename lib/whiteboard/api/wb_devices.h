#pragma once

namespace ivra {
class Clock;
}
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}

namespace ivra::whiteboard {

// What a whiteboard works with on the machine: the device it keeps awake and gives feedback on,
// the clock its lessons are timed by, and the media it records, plays and picks with.
struct WbDevices {
    ui::Device &device;
    const Clock &clock;
    media::Media &media;
};

} // namespace ivra::whiteboard
