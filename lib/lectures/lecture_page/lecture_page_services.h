#pragma once

namespace ivra {
class Clock;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::media {
class Media;
}
namespace ivra::ui {
class Device;
}

namespace ivra::lectures {

// What a lecture's page works with: the app state, which keeps the language its texts were last
// translated into, the Firebase app whose document store its lecture is opened in and whose
// functions summarise and translate, the device and the media it gives feedback, copies, picks
// and plays with, and the clock its player times with.
struct LecturePageServices {
    base::FFAppState &state;
    firebase::FirebaseApp &firebase;
    ui::Device &device;
    media::Media &media;
    const Clock &clock;
};

} // namespace ivra::lectures
