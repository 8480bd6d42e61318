#pragma once

namespace ivra {
class Preferences;
}
namespace ivra::base {
class FFAppState;
}

namespace ivra::home {

class HomeStore;

// What the home tab works with: the preferences, the app state (the name, the daily goal and
// the day's count) and the store the streak is read from and written to.
struct HomeServices {
    Preferences &prefs;
    base::FFAppState &state;
    HomeStore &store;
};

} // namespace ivra::home
