#pragma once

namespace ivra {

// Fixes the C library's heap thresholds for the process (see the .cpp for why). Call once at
// start, before any thread is made.
void keepFreedHeapForReuse();

} // namespace ivra
