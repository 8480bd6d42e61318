/*
 * Compares the program's canonical folder with the compiled-in build folder.
 */
#include "build_tree.h"

#include <QCoreApplication>
#include <QDir>

namespace ivra {

bool runsFromBuildTree()
{
    // Returns before the static below is initialised, so this early answer is not remembered.
    if (!QCoreApplication::instance())
        return false;
    static const bool inside = [] {
        const QString tree = QDir(QStringLiteral(IVRA_BUILD_TREE)).canonicalPath();
        const QString program = QDir(QCoreApplication::applicationDirPath()).canonicalPath();
        return !tree.isEmpty() && (program == tree || program.startsWith(tree + u'/'));
    }();
    return inside;
}

} // namespace ivra
