#pragma once

#include <firebase/firestore/document_write.h>
#include <firebase/firestore/query_terms.h>

#include <core/value.h>

#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace ivra::firebase {

// The app's own writes laid over what the service sent, so a write shows at once: writes not yet
// acknowledged (they make a snapshot's hasPendingWrites), and acknowledged ones that a state read
// before their commit cannot hold yet. Times are the service's, in µs since the epoch. A write not
// yet acknowledged shows only to the user who made it: another user signed in on the same machine
// must not see it, and it is not sent for them.
class LocalWrites {
public:
    void add(qint64 id, QString uid, QString path, DocumentWrite write, Timestamp madeAt);
    void showFor(QString uid) { m_viewer = std::move(uid); }
    void acknowledge(qint64 id, qint64 commitMicros);
    // A refused write: it is no longer shown.
    void drop(qint64 id);
    // Acknowledged writes that every state from now on holds (all live targets have read past them).
    void forgetCommittedBefore(qint64 readMicros);
    [[nodiscard]] bool isEmpty() const { return m_writes.empty(); }

    struct Document {
        std::optional<ValueMap> data; // absent: no such document
        bool pending = false;
    };
    // A document as the app sees it: the service's state read at readMicros, with the writes it
    // cannot hold yet applied in order.
    [[nodiscard]] Document document(const QString &path, std::optional<ValueMap> server, qint64 readMicros) const;

    // Whether a local write touches the document.
    [[nodiscard]] bool touches(const QString &path) const;
    // The paths of the collection that local writes touch which a state read at readMicros does
    // not hold yet (pending, or committed after it): a state read past every write to a path has
    // that path as the service has it, present or gone.
    [[nodiscard]] std::vector<QString> pathsIn(const QString &collection, qint64 readMicros) const;

private:
    struct Entry {
        qint64 id = 0;
        QString uid;
        QString path;
        DocumentWrite write;
        Timestamp madeAt;
        std::optional<qint64> committedMicros;
    };
    [[nodiscard]] bool shown(const Entry &entry) const { return entry.committedMicros || entry.uid == m_viewer; }

    std::vector<Entry> m_writes; // in the order they were made
    QString m_viewer;
};

// Whether a document belongs in the query's result: its filters hold and it has every ordered field.
[[nodiscard]] bool matchesQuery(const QueryTerms &terms, const ValueMap &data);

// A query's documents as path and fields, sorted by its orders (ties by path) and cut to its limit.
struct QueryRow {
    QString path;
    ValueMap data;
    bool pending = false;
};
void orderAndLimit(const QueryTerms &terms, std::vector<QueryRow> &rows);

} // namespace ivra::firebase
