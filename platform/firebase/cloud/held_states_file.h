#pragma once

#include "local_writes.h"

#include <firebase/sqlite_connection.h>

#include <core/error.h>
#include <core/value.h>

#include <QFuture>
#include <QString>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace ivra::firebase {

// The states the service last sent of documents and queries, kept in SQLite beside the write
// queue, so a start that cannot reach the service shows what the student last saw. Each row
// carries the user it was read for; a start reads the signed-in user's only. The file and its
// journals are owner-only. Every statement runs on one thread of its own, in the order asked,
// so neither the read at start nor a write after each snapshot holds the app's thread; a kept
// state's outcome is not waited for (it is a cache: one lost is read again).
class HeldStatesFile {
public:
    struct Contents {
        // Least recently kept first.
        std::vector<std::pair<QString, std::optional<ValueMap>>> documents;
        std::vector<std::pair<std::string, std::vector<QueryRow>>> queries;
    };

    // Reads and writes values under documentsRoot (references are kept as the service names them).
    // What a read finds beyond the budgets (the held states' own, counted the same way) is let go.
    HeldStatesFile(QString filePath, QString documentsRoot, size_t documentBudget, size_t queryRowBudget);
    // Finishes what was asked before it closes.
    ~HeldStatesFile();
    HeldStatesFile(const HeldStatesFile &) = delete;
    HeldStatesFile &operator=(const HeldStatesFile &) = delete;

    [[nodiscard]] QFuture<Result<Contents>> read(const QString &uid);
    void keepDocument(const QString &uid, const QString &path, const std::optional<ValueMap> &data);
    void keepQuery(const QString &uid, const std::string &key, const std::vector<QueryRow> &rows);
    // Every state kept for uid goes, and no byte of it stays in the file; what is kept for uid
    // after it stays out until uid's states are read again (their next sign-in).
    [[nodiscard]] QFuture<Result<void>> forget(const QString &uid);

private:
    // The parts only the file's thread touches.
    struct Store;
    template <typename T> QFuture<T> onThread(std::function<T(Store &)> work);

    QThreadPool m_thread;
    std::shared_ptr<Store> m_store;
};

} // namespace ivra::firebase
