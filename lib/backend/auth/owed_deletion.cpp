/*
 * Keeps a JSON list of uids on disk, each with a flag for how far its deletion got. Nothing is
 * cached: a change reads the whole list with all(), edits that copy and hands it to save(), so
 * separate objects on one path see each other's finished changes. An entry starts in owe() with
 * the flag false, markAccountGone() raises it and settle() drops the entry.
 */
#include "owed_deletion.h"

#include <firebase/firebase_app.h>
#include <firebase/private_file.h>

#include <core/value.h>

#include <QFileInfo>

#include <algorithm>
#include <backend/backend_log.h>

namespace ivra::backend {

OwedDeletions::OwedDeletions(QString filePath)
    : m_path(std::move(filePath))
{
}

OwedDeletions OwedDeletions::of(firebase::FirebaseApp &app)
{
    return OwedDeletions(app.projectDir() + QStringLiteral("/owed_deletions.json"));
}

std::vector<OwedDeletions::Entry> OwedDeletions::all() const
{
    std::vector<Entry> entries;
    const Result<QByteArray> bytes = firebase::readPrivateFile(m_path);
    if (!bytes)
        return entries; // none owed
    const std::optional<Value> kept = Value::parseJson(*bytes);
    if (!kept) {
        log(lcBackend(), QStringLiteral("The list of owed account deletions could not be read: ") + m_path);
        return entries;
    }
    // Entries without a uid are skipped, since no account could be matched to them.
    for (const Value &entry : kept->toList())
        if (const QString uid = entry["uid"].toString(); !uid.isEmpty())
            entries.push_back({ uid, entry["accountGone"].toBool() });
    return entries;
}

std::optional<OwedDeletions::Entry> OwedDeletions::find(const QString &uid) const
{
    // The list is a temporary that lives as long as the loop, so the match can be moved out.
    for (Entry &entry : all())
        if (entry.uid == uid)
            return std::move(entry);
    return std::nullopt;
}

Result<void> OwedDeletions::save(const std::vector<Entry> &entries) const
{
    // Nothing of a settled account may stay, not even its uid in an empty list.
    if (entries.empty())
        return !QFileInfo::exists(m_path) || firebase::removePrivateFile(m_path)
            ? Result<void>()
            : Result<void>(Error { codes::kInternal, QStringLiteral("Cannot remove ") + m_path, {} });
    ValueList list;
    for (const Entry &entry : entries)
        list.emplace_back(ValueMap { { "uid", entry.uid }, { "accountGone", entry.accountGone } });
    return firebase::writePrivateFile(m_path, Value(std::move(list)).toJsonText().toUtf8());
}

Result<void> OwedDeletions::owe(const QString &uid)
{
    std::vector<Entry> entries = all();
    // Asking again keeps the existing entry; adding or resetting one would lose an accountGone
    // that is already true.
    if (std::any_of(entries.begin(), entries.end(), [&](const Entry &e) { return e.uid == uid; }))
        return {};
    entries.push_back({ uid, false });
    return save(entries);
}

Result<void> OwedDeletions::markAccountGone(const QString &uid)
{
    std::vector<Entry> entries = all();
    for (Entry &entry : entries)
        if (entry.uid == uid)
            entry.accountGone = true;
    return save(entries);
}

Result<void> OwedDeletions::settle(const QString &uid)
{
    std::vector<Entry> entries = all();
    // Zero erased means the uid was not owed, which counts as success, so settling twice is
    // harmless. Erasing the last entry makes save() remove the file.
    if (std::erase_if(entries, [&](const Entry &e) { return e.uid == uid; }) == 0)
        return {};
    return save(entries);
}

} // namespace ivra::backend
