#pragma once

#include <firebase/firestore/document_write.h>
#include <firebase/firestore/query_terms.h>

#include <core/error.h>

#include <QString>

#include <google/firestore/v1/query.pb.h>
#include <google/firestore/v1/write.pb.h>

namespace ivra::firebase {

// A project's default database as the document service names it.
class DatabaseName {
public:
    explicit DatabaseName(const QString &projectId);

    [[nodiscard]] const QString &database() const { return m_database; } // projects/<p>/databases/(default)
    [[nodiscard]] const QString &documentsRoot() const { return m_root; } // .../documents
    [[nodiscard]] std::string documentName(const QString &path) const;
    // The path of a document name under this database; empty when it is not under it.
    [[nodiscard]] QString pathOf(const std::string &name) const;

private:
    QString m_database;
    QString m_root;
};

// The write as the service takes it: a set is an update without a mask, a merge one with the
// mask of every field it names, an update one that also needs the document to exist; sentinels
// become field transforms (increment, array union/remove, the request time). Fails with
// "invalid-argument" where the store does (a sentinel inside a list, deleteField() in a set, a
// malformed field path).
[[nodiscard]] Result<google::firestore::v1::Write> toProtoWrite(
    const DatabaseName &names, const QString &path, const DocumentWrite &write);

// A queued write as the app made it, read back from the service's form (the queue keeps only
// that), so a restart shows it as pending again. Absent for a document outside this database or a
// field path that does not read.
struct LocalWrite {
    QString path;
    DocumentWrite write;
};
[[nodiscard]] std::optional<LocalWrite> fromProtoWrite(
    const DatabaseName &names, const google::firestore::v1::Write &write);

// The query's parent and its structured query: equality filters, orders, the limit and a cursor.
struct ProtoQuery {
    std::string parent;
    google::firestore::v1::StructuredQuery query;
};
[[nodiscard]] ProtoQuery toProtoQuery(const DatabaseName &names, const QueryTerms &terms);

// A field path in the service's syntax: names that are not plain identifiers are quoted.
[[nodiscard]] std::string protoFieldPath(const QStringList &names);
// Its names again; absent when it is malformed (an empty name, an open quote).
[[nodiscard]] std::optional<QStringList> splitProtoFieldPath(const std::string &path);

} // namespace ivra::firebase
