#pragma once

#include <QMessageBox>

namespace ivra::app {

enum class StorageProblem { Damaged, ReadOnly, FolderUnwritable };
enum class StorageChoice { StartFresh, Quit };

// Tells the student, before any other window exists, that their data cannot be used, and
// names the file or folder. Only a damaged database can be swapped for fresh data; for the
// rest quitting is the only way out.
class StorageProblemBox final : public QMessageBox {
public:
    // No parent: nothing else is on screen yet; whoever awaits the answer owns the box.
    StorageProblemBox(StorageProblem problem, const QString &path);

    // Null unless the database is damaged.
    [[nodiscard]] QAbstractButton *startFreshButton() const { return m_startFresh; }
    [[nodiscard]] QAbstractButton *quitButton() const { return m_quit; }
    // Quit unless "start fresh" was clicked (closing the box counts as quitting).
    [[nodiscard]] StorageChoice choice() const;

private:
    QAbstractButton *m_startFresh = nullptr;
    QAbstractButton *m_quit = nullptr;
};

} // namespace ivra::app
