#include "module_entry.h"

#include <QFileInfo>
#include <QLibrary>

#include <dlfcn.h>

namespace ivra {

QString moduleBeside(const void *anchor, const QString &fileName)
{
    Dl_info info {};
    if (dladdr(anchor, &info) == 0 || !info.dli_fname)
        return fileName;
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + u'/' + fileName;
}

ModuleEntry loadModuleEntry(const QString &path, const char *entryName)
{
    if (!QFileInfo::exists(path))
        return { nullptr, true, QStringLiteral("no %1").arg(path) };
    QLibrary module(path);
    module.setLoadHints(QLibrary::PreventUnloadHint);
    if (const QFunctionPointer entry = module.resolve(entryName))
        return { entry, false, {} };
    return { nullptr, false, module.errorString() };
}

} // namespace ivra
