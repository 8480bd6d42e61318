#pragma once

namespace ivra::widgets {

// How the streak stands at an entry's date.
enum class IvraPhase { kept, open, evening, lost, signedOut };

} // namespace ivra::widgets
