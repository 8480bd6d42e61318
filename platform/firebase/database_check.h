#pragma once

#include <core/error.h>

#include <QString>

#include <vector>

namespace ivra::firebase {

enum class DatabaseHealth { Ok, Damaged, ReadOnly, Missing };

struct DatabaseReport {
    QString path;
    DatabaseHealth health = DatabaseHealth::Ok;
};

// Looks at the embedded backend's databases before any service opens them: a service that
// cannot open its file runs as if it were empty and drops every write, telling nobody.
class DatabaseCheck {
public:
    // A missing file is fine (it is made on first use); an existing one must be writable and
    // pass SQLite's quick_check. Never changes the file.
    [[nodiscard]] static DatabaseHealth check(const QString &path);
    // Every database of a project folder, in a fixed order.
    [[nodiscard]] static std::vector<DatabaseReport> checkProject(const QString &projectDir);

    // Moves the file and its journal companions to <name>.broken-<date> (a number is added
    // when that name is taken), so the next open starts fresh; the new path.
    [[nodiscard]] static Result<QString> moveAside(const QString &path);

    // Creates the folder when needed and proves it takes a new file; the error names the folder.
    [[nodiscard]] static Result<void> ensureWritableFolder(const QString &dir);
};

} // namespace ivra::firebase
