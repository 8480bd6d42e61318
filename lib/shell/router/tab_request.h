#pragma once

#include <core/change_notifier.h>

#include <QString>

#include <optional>

namespace ivra::shell {

// The tab shell's inbox: any screen may name a tab here; the open shell takes the request and
// clears it, a shell opened later takes it after its first frame.
[[nodiscard]] ValueNotifier<std::optional<QString>> &navTabRequest();
// Asks the tab shell for the whiteboard tab; gives the tab's name.
QString openWhiteboardTab();

} // namespace ivra::shell
