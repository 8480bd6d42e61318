#include "peak_memory.h"

#include <QFile>

namespace ivra {

qint64 peakResidentBytes()
{
    // A /proc file says it is empty until read, so it is read whole.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).simplified().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

} // namespace ivra
