#pragma once

#include <firebase/sqlite_connection.h>
#include <firebase/storage_metadata.h>

#include <core/error.h>

#include <optional>

namespace ivra::firebase {

// The metadata of stored objects (the bytes are plain files beside it).
class StorageIndex {
public:
    explicit StorageIndex(const QString &filePath);

    [[nodiscard]] Result<void> open();
    [[nodiscard]] Result<void> put(const FullMetadata &metadata) const;
    // Bucket is left empty; the caller knows it.
    [[nodiscard]] Result<std::optional<FullMetadata>> find(const QString &fullPath) const;
    [[nodiscard]] Result<void> remove(const QString &fullPath) const;
    // Every row whose path lies under folder.
    [[nodiscard]] Result<void> removeUnder(const QString &folder) const;
    // Leaves nothing of removed rows in the file.
    [[nodiscard]] Result<void> compact() const { return m_db.compact(); }

private:
    SqliteConnection m_db;
};

} // namespace ivra::firebase
