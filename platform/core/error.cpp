#include "error.h"

namespace ivra {

QString Error::toString() const
{
    if (message.isEmpty())
        return code;
    if (code.isEmpty())
        return message;
    return QStringLiteral("[%1] %2").arg(code, message);
}

} // namespace ivra
