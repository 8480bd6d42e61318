/*
 * Decides by the text alone; a name other than localhost isn't resolved.
 */
#include "loopback.h"

#include <QHostAddress>

namespace ivra::firebase {

bool isLoopbackHost(const QString &host)
{
    return host == u"localhost" || QHostAddress(host).isLoopback();
}

} // namespace ivra::firebase
