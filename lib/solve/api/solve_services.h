#pragma once

namespace ivra {
class Clock;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}
namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}
namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::solve {

// What solving works with: the app state, which carries a photo from the camera to the scanner
// and keeps the language solutions were last translated into, and the Firebase app whose
// functions solve; the device, the clock and the media the pages feel, time and take photos with.
struct SolveServices {
    base::FFAppState &state;
    firebase::FirebaseApp &firebase;
    backend::Session &session; // the signed-in student and their user document
    ui::Device &device;
    const Clock &clock;
    media::Media &media;
};

} // namespace ivra::solve
