#pragma once

#include <study_sets/engine/live_session.h>

namespace ivra::app {

// The live sessions' reach into the app: the storage, the generation call, the documents, the
// signed-in student, and the home's card widget, which reads the sets again once a flashcard set
// is finished.
[[nodiscard]] study::LiveSessionContext liveSessionContext();

} // namespace ivra::app
