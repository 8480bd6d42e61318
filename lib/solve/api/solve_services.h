#pragma once

namespace ivra::base {
class FFAppState;
}
namespace ivra::backend {
class Session;
}
namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::solve {

// What solving works with: the app state, which carries a photo from the camera to the scanner
// and keeps the language solutions were last translated into, and the Firebase app whose
// functions solve.
struct SolveServices {
    base::FFAppState &state;
    firebase::FirebaseApp &firebase;
    backend::Session &session; // the signed-in student and their user document
};

} // namespace ivra::solve
