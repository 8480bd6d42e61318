#include "tab_request.h"

namespace ivra::shell {

ValueNotifier<std::optional<QString>> &navTabRequest()
{
    static ValueNotifier<std::optional<QString>> request;
    return request;
}

QString openWhiteboardTab()
{
    const QString tab = QStringLiteral("whiteboard");
    navTabRequest().setValue(tab);
    return tab;
}

} // namespace ivra::shell
