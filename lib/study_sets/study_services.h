#pragma once

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}
namespace ivra::firebase {
class Firestore;
}

namespace ivra::study {

// What the study pages and players work with: the preferences, where the store review's last
// prompt is kept, the app state, which keeps the language items were last translated into, and
// the document store the student's sets are listed from.
struct StudyServices {
    Preferences &prefs;
    base::FFAppState &state;
    firebase::Firestore &store;
    backend::Session &session; // the signed-in student and their user document
};

} // namespace ivra::study
