/*
 * Holds one optional session id and signals a change only after storing it, so listeners read the
 * new value.
 */
#include "open_request.h"

namespace ivra::whiteboard {

void OpenRequest::set(std::optional<QString> id)
{
    if (m_value == id)
        return;
    m_value = std::move(id);
    Q_EMIT changed();
}

OpenRequest &whiteboardOpenRequest()
{
    static OpenRequest request;
    return request;
}

} // namespace ivra::whiteboard
