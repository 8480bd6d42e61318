#pragma once

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}
namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::home {

class HomeStore;

// What the home tab works with: the preferences, the app state (the name, the daily goal and
// the day's count), the store the streak and the widget cards are read from and the app whose
// whiteboard lessons it lists.
struct HomeServices {
    Preferences &prefs;
    base::FFAppState &state;
    HomeStore &store;
    firebase::FirebaseApp &firebase;
};

} // namespace ivra::home
