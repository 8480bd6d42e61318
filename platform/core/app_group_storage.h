#pragma once

#include "error.h"
#include "value.h"

#include <QString>

#include <optional>

namespace ivra {

// Key-value texts shared by the app and the home-screen widget program: one JSON object file
// per app group, <shared dir>/<groupId>.json, which only the app writes. Every write replaces
// the whole file at once (written beside it, then renamed), so a reader in another process
// sees the old or the new file, never a part; a link at the path is replaced, never followed,
// and what was there and could not be read is moved aside as "<file>.broken-<date>" before the
// write. Reload notices for the widget kinds go to
// <groupId>.reload the same way: an object of kind name to a counter raised on every request.
class AppGroupStorage {
public:
    // A larger file is not read: it reads as an empty group, like a damaged one.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    explicit AppGroupStorage(QString groupId);

    // Letters, digits, ".", "_" and "-" only: the id names a file and must not reach outside
    // the shared folder.
    [[nodiscard]] static bool isValidGroupId(const QString &groupId);

    // The set folder, else $IVRA_SHARED_DIR, else <generic data>/ivraai-shared.
    [[nodiscard]] static QString sharedDir();
    // Tests point every storage at their own folder (empty: back to the default).
    static void setSharedDir(const QString &dir);
    // Creates the shared folder owner-only (0700) when missing and takes everyone else's access
    // away when it is ours; fails ("permission-denied") for a folder or link of another user.
    // Files in a folder that is not ours are neither read nor written.
    [[nodiscard]] static Result<void> prepareSharedDir();

    [[nodiscard]] const QString &groupId() const { return m_groupId; }
    [[nodiscard]] bool isValid() const { return isValidGroupId(m_groupId); }
    [[nodiscard]] QString filePath() const;
    [[nodiscard]] QString reloadFilePath() const;

    [[nodiscard]] Result<void> setString(const QString &key, const QString &value);
    // Absent when the group, the file or the key is missing, or the value is not a text.
    [[nodiscard]] std::optional<QString> string(const QString &key) const;

    // Raises the counter of one widget kind in the reload notice.
    [[nodiscard]] Result<void> requestReload(const QString &kind);
    // The counter of a kind: 0 before its first reload request.
    [[nodiscard]] qint64 reloadCount(const QString &kind) const;

private:
    [[nodiscard]] Result<void> setMember(const QString &path, const QString &key, Value value);

    QString m_groupId;
};

} // namespace ivra
