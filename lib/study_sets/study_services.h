#pragma once

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}

namespace ivra::study {

// What the study pages and players work with: the preferences, where the store review's last
// prompt is kept, and the app state, which keeps the language items were last translated into.
struct StudyServices {
    Preferences &prefs;
    base::FFAppState &state;
};

} // namespace ivra::study
