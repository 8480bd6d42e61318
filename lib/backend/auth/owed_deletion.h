#pragma once

#include <core/error.h>

#include <QString>

#include <optional>
#include <vector>

namespace ivra::firebase {
class FirebaseApp;
}

namespace ivra::backend {

// The account deletions asked for on this computer and not finished yet. One is noted before its
// first step and settled only once the account and what this computer kept of it are gone, so
// neither a kill nor a failure part-way leaves the account as if nothing had been asked. Kept in
// the project folder, owner-only, as the storage folders owed are; the file goes with the last.
class OwedDeletions {
public:
    struct Entry {
        QString uid;
        bool accountGone = false; // the accounts service has deleted the account
    };

    explicit OwedDeletions(QString filePath);
    // The open app's list, in its project folder.
    [[nodiscard]] static OwedDeletions of(firebase::FirebaseApp &app);

    [[nodiscard]] Result<void> owe(const QString &uid);
    [[nodiscard]] Result<void> markAccountGone(const QString &uid);
    [[nodiscard]] Result<void> settle(const QString &uid);
    [[nodiscard]] std::optional<Entry> find(const QString &uid) const;
    [[nodiscard]] std::vector<Entry> all() const;

private:
    [[nodiscard]] Result<void> save(const std::vector<Entry> &entries) const;

    QString m_path;
};

} // namespace ivra::backend
