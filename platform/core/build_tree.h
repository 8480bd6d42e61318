#pragma once

namespace ivra {

// Whether this program runs from the build tree it was built in (build/host/ivra, the tests and
// tools): only such a run may read fonts and assets from the build and source trees. An
// installed copy finds its own beside it. False before the application object exists.
[[nodiscard]] bool runsFromBuildTree();

} // namespace ivra
