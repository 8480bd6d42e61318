#pragma once

// Runs a benchmark's reference implementation (an npm package) under node.

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

namespace ivra::bench {

struct NodeRun {
    QJsonObject out; // what the script printed, as JSON
    QString skipped; // why it did not run; empty when it did
};

// Runs script (in nodeDir) with arguments, once package is installed in nodeDir by building
// benchTarget.
inline NodeRun runNodeReference(const QString &nodeDir, const QString &package, const QString &script,
    const QStringList &arguments, const char *benchTarget)
{
    const QString node = QStandardPaths::findExecutable(QStringLiteral("node"));
    if (node.isEmpty())
        return { {}, QStringLiteral("node not found on PATH") };
    if (!QFile::exists(nodeDir + QStringLiteral("/node_modules/") + package + QStringLiteral("/package.json")))
        return { {},
            QStringLiteral("%1 is not installed in %2 (build the %3 target with npm and the registry at hand)")
                .arg(package, nodeDir, QLatin1String(benchTarget)) };
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(node, QStringList { nodeDir + u'/' + script } + arguments);
    if (!process.waitForFinished(120'000) || process.exitCode() != 0)
        return { {}, QStringLiteral("node failed: %1").arg(process.errorString()) };
    return { QJsonDocument::fromJson(process.readAllStandardOutput()).object(), {} };
}

} // namespace ivra::bench
