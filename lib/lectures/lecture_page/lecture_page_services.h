#pragma once

namespace ivra::base {
class FFAppState;
}
namespace ivra::firebase {
class Firestore;
}

namespace ivra::lectures {

// What a lecture's page works with: the app state, which keeps the language its texts were last
// translated into, and the document store its lecture is opened in.
struct LecturePageServices {
    base::FFAppState &state;
    firebase::Firestore &store;
};

} // namespace ivra::lectures
