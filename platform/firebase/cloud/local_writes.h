#pragma once

#include <firebase/firestore/document_write.h>
#include <firebase/firestore/query_terms.h>

#include <core/value.h>

#include <QString>

#include <deque>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ivra::firebase {

// The app's own writes laid over what the service sent, so a write shows at once: writes not yet
// acknowledged (they make a snapshot's hasPendingWrites), and acknowledged ones that a state read
// before their commit cannot hold yet. Times are the service's, in µs since the epoch. A write not
// yet acknowledged shows only to the user who made it: another user signed in on the same machine
// must not see it, and it is not sent for them.
class LocalWrites {
public:
    // Ids rise in the order the writes were made.
    void add(qint64 id, QString uid, QString path, DocumentWrite write, Timestamp madeAt);
    void showFor(QString uid);
    // The writes one commit answered (ids ascending).
    void acknowledge(const std::vector<qint64> &ids, qint64 commitMicros);
    // A refused write: it is no longer shown.
    void drop(qint64 id);
    // Acknowledged writes that every state from now on holds (all live targets have read past them).
    void forgetCommittedBefore(qint64 readMicros);
    [[nodiscard]] bool isEmpty() const { return m_documents.empty(); }

    struct Document {
        std::optional<ValueMap> data; // absent: no such document
        bool pending = false;
    };
    // A document as the app sees it: the service's state read at readMicros, with the writes it
    // cannot hold yet applied in order. Asked again over the same state, only the writes made
    // since are applied, so a backlog on one document costs each write once, not once per ask.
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
        DocumentWrite write;
        Timestamp madeAt;
        std::optional<qint64> committedMicros;
        mutable bool inView = false; // applied in its document's view, and counted there while pending
    };
    // The document last worked out: the writes up to lastId laid over one state of the service.
    struct View {
        // Declared, so that clang knows it is default-constructible while LocalWrites is still
        // incomplete (std::optional<View> below asks then).
        View();
        std::optional<ValueMap> server;
        qint64 readMicros = 0;
        qint64 lastId = 0;
        Document result;
        int pendingWrites = 0;
        // The states the service should send next: server with the view's acknowledged writes
        // applied in order, one per commit time, up to expectedThrough. A new state identical to
        // the one it should be leaves the result as it is, so a backlog draining commit by commit
        // is not laid over each new state again. Unsound once a write is acknowledged out of order.
        struct Expected {
            qint64 commitMicros = 0;
            std::optional<ValueMap> data;
        };
        std::deque<Expected> expected;
        qint64 expectedThrough = 0;
        bool expectedSound = true;
        // Every write shown up to this id is acknowledged: one acknowledged past it came out of order.
        qint64 answeredThrough = 0;
    };
    struct DocumentWrites {
        // By id. Acknowledged writes are forgotten oldest first, from the front, so a long backlog
        // on one document leaves without moving the rest.
        std::deque<Entry> entries;
        mutable std::optional<View> view;
    };
    using Documents = std::map<QString, DocumentWrites>;
    struct Found {
        Documents::iterator document;
        std::deque<Entry>::iterator entry;
    };

    [[nodiscard]] bool shown(const Entry &entry) const { return entry.committedMicros || entry.uid == m_viewer; }
    [[nodiscard]] bool anyShown(const DocumentWrites &writes) const;
    [[nodiscard]] std::optional<Found> find(qint64 id);
    void acknowledge(const Found &found, qint64 commitMicros);
    // Takes the acknowledged writes that follow expectedThrough into the expected states.
    void advanceExpected(const DocumentWrites &writes) const;
    // Whether the view's result holds over a new state of the service: it is the one expected.
    [[nodiscard]] static bool holdsOver(View &view, const std::optional<ValueMap> &server, qint64 readMicros);

    Documents m_documents;
    std::map<qint64, QString> m_pathOf;
    // The acknowledged writes by commit time, then id: forgetting walks only what it forgets.
    std::set<std::pair<qint64, qint64>> m_committed;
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
