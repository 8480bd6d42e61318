#pragma once

#include <whiteboard/api/whiteboard_api.h>

#include <functional>
#include <memory>

namespace ivra::home {

// The whiteboard client each home tab lists the saved lessons with: the real one on app. Tests put
// their own in; an empty factory goes back to the real client.
using HomeWhiteboardApiFactory = std::function<std::unique_ptr<whiteboard::WhiteboardApi>()>;
[[nodiscard]] std::unique_ptr<whiteboard::WhiteboardApi> makeHomeWhiteboardApi(firebase::FirebaseApp &app);
void setHomeWhiteboardApiFactory(HomeWhiteboardApiFactory factory);

} // namespace ivra::home
