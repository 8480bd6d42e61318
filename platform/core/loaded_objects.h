#pragma once

namespace ivra {

// How many shared objects the dynamic loader has mapped into the process so far: the program,
// the libraries it links, and the modules it has opened since.
[[nodiscard]] int loadedSharedObjects();

} // namespace ivra
