#include "open_request.h"

namespace ivra::whiteboard {

ValueNotifier<std::optional<QString>> &whiteboardOpenRequest()
{
    static ValueNotifier<std::optional<QString>> request;
    return request;
}

} // namespace ivra::whiteboard
