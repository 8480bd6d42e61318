#pragma once

// What another process has cost so far, read from /proc.

#include <QFile>
#include <QString>
#include <QStringList>

#include <unistd.h>

namespace ivra::bench {

struct ProcessSample {
    double cpuSeconds = 0;
    double rssMb = 0;
};

inline ProcessSample sampleProcess(qint64 pid)
{
    ProcessSample out;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (stat.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromLatin1(stat.readAll());
        // Fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
        const QStringList fields = text.mid(text.lastIndexOf(u')') + 2).split(u' ');
        const auto ticks = double(sysconf(_SC_CLK_TCK));
        out.cpuSeconds = (fields.value(11).toDouble() + fields.value(12).toDouble()) / ticks;
    }
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (status.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                out.rssMb = line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
        }
    }
    return out;
}

} // namespace ivra::bench
