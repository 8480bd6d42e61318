#pragma once

#include <functional>

namespace ivra {
class Clock;
class Preferences;
} // namespace ivra
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}
namespace ivra::firebase {
class FirebaseApp;
}
namespace ivra::lectures {
class LectureRecordingService;
}
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}

namespace ivra::home {

class HomeStore;

// What the home tab works with: the preferences, the app state (the name, the daily goal and
// the day's count), the store the streak and the widget cards are read from, the app whose
// whiteboard lessons it lists and problems it solves, and where its recording sheet records.
struct HomeServices {
    Preferences &prefs;
    base::FFAppState &state;
    HomeStore &store;
    firebase::FirebaseApp &firebase;
    // Asked when a recording sheet opens: the service is made on first use.
    std::function<lectures::LectureRecordingService &()> recorder;
    backend::Session &session; // the signed-in student and their user document
    // The device, the clock and the media its pages feel, time and pick with; the widget-free
    // part picks nothing, so its tests give no media.
    ui::Device &device;
    const Clock &clock;
    media::Media *media;
};

} // namespace ivra::home
