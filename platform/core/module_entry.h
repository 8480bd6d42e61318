#pragma once

#include <QFunctionPointer>
#include <QString>

namespace ivra {

// A module the app loads on first use lies beside the library (or program) holding `anchor`.
[[nodiscard]] QString moduleBeside(const void *anchor, const QString &fileName);

// The module's entry point, kept loaded for good (what it makes runs its code), or why there is
// none: the file is missing, or it did not load or lacks the entry.
struct ModuleEntry {
    QFunctionPointer entry = nullptr;
    bool missing = false;
    QString error;
};
[[nodiscard]] ModuleEntry loadModuleEntry(const QString &path, const char *entryName);

} // namespace ivra
