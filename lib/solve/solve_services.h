#pragma once

namespace ivra::base {
class FFAppState;
}

namespace ivra::solve {

// What the solving pages work with: the app state, which keeps the language solutions were last
// translated into.
struct SolveServices {
    base::FFAppState &state;
};

} // namespace ivra::solve
