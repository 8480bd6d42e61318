#pragma once

namespace ivra {
class Clock;
class Preferences;
} // namespace ivra
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}
namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::study {

// What the study pages and players work with: the preferences, where the store review's last
// prompt is kept, the app state, which keeps the language items were last translated into, and
// the Firebase app whose document store the student's sets are listed from and whose functions
// translate; the device, the clock and the media the pages feel, time and pick with.
struct StudyServices {
    Preferences &prefs;
    base::FFAppState &state;
    firebase::FirebaseApp &firebase;
    backend::Session &session; // the signed-in student and their user document
    ui::Device &device;
    const Clock &clock;
    media::Media &media;
};

} // namespace ivra::study
