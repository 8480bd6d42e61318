/*
 * Keeps one SQLite row of metadata per object path. open() has to come first, as it hands over the
 * migration that creates the table the other calls use. put() writes a whole row and find()
 * rebuilds the metadata from one, with the custom entries passing through JSON text in both
 * directions and the times held as microsecond counts.
 */
#include "storage_index.h"

namespace ivra::firebase {

namespace {
const std::vector<QStringList> kIndexMigrations = {
    {
        QStringLiteral("CREATE TABLE objects ("
                       " full_path TEXT PRIMARY KEY,"
                       " size INTEGER NOT NULL,"
                       " content_type TEXT NOT NULL,"
                       " custom_metadata TEXT NOT NULL,"
                       " md5_hash TEXT NOT NULL,"
                       " created_micros INTEGER NOT NULL,"
                       " updated_micros INTEGER NOT NULL)"),
    },
};
} // namespace

StorageIndex::StorageIndex(const QString &filePath)
    : m_db(filePath)
{
}

Result<void> StorageIndex::open()
{
    return m_db.open(kIndexMigrations);
}

Result<void> StorageIndex::put(const FullMetadata &metadata) const
{
    ValueMap custom;
    for (auto it = metadata.customMetadata.begin(); it != metadata.customMetadata.end(); ++it)
        custom.insert(it.key(), it.value());
    // full_path is the primary key, so a second put() for a path replaces the whole row,
    // created_micros included; a caller that wants to keep the first creation time must pass it in
    // again.
    auto query = m_db.exec(QStringLiteral("INSERT OR REPLACE INTO objects (full_path, size, content_type, "
                                          "custom_metadata, md5_hash, created_micros, updated_micros) "
                                          "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        { metadata.fullPath, metadata.size, metadata.contentType, Value(custom).toJsonText(), metadata.md5Hash,
            metadata.timeCreated.micros, metadata.updated.micros });
    if (!query)
        return query.error();
    return {};
}

Result<std::optional<FullMetadata>> StorageIndex::find(const QString &fullPath) const
{
    auto query = m_db.exec(QStringLiteral("SELECT size, content_type, custom_metadata, md5_hash, created_micros, "
                                          "updated_micros FROM objects WHERE full_path = ?"),
        { fullPath });
    if (!query)
        return query.error();
    // No row is a success with an empty optional, which lets callers tell an unknown path from a
    // failed query.
    if (!query->next())
        return std::optional<FullMetadata>();
    FullMetadata metadata;
    metadata.fullPath = fullPath;
    // The last part of the path: "a/b/c.txt" gives "c.txt", and a path without a slash is its own
    // name.
    metadata.name = fullPath.section(u'/', -1);
    metadata.size = query->value(0).toLongLong();
    metadata.contentType = query->value(1).toString();
    // Text that does not parse leaves the custom entries empty; the rest of the row is still
    // returned.
    if (const auto custom = Value::parseJson(query->value(2).toString()))
        for (const auto &[key, value] : custom->toMap())
            metadata.customMetadata.insert(key, value.toString());
    metadata.md5Hash = query->value(3).toString();
    metadata.timeCreated = Timestamp { query->value(4).toLongLong() };
    metadata.updated = Timestamp { query->value(5).toLongLong() };
    return std::optional<FullMetadata>(std::move(metadata));
}

Result<void> StorageIndex::remove(const QString &fullPath) const
{
    // A path without a row is a success too, as the statement then deletes nothing.
    auto query = m_db.exec(QStringLiteral("DELETE FROM objects WHERE full_path = ?"), { fullPath });
    if (!query)
        return query.error();
    return {};
}

Result<void> StorageIndex::removeUnder(const QString &folder) const
{
    // A prefix compare rather than LIKE, so '%' and '_' in a name match only themselves.
    const QString prefix = folder + u'/';
    // The added slash keeps siblings out: for "a/b" the prefix is "a/b/", length 4, which takes
    // "a/b/c" but neither "a/bc" nor an object named "a/b" itself.
    auto query = m_db.exec(QStringLiteral("DELETE FROM objects WHERE substr(full_path, 1, ?) = ?"),
        { static_cast<qlonglong>(prefix.size()), prefix });
    if (!query)
        return query.error();
    return {};
}

} // namespace ivra::firebase
