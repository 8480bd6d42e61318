#pragma once

#include <firebase/firestore/set_options.h>

#include <core/error.h>
#include <core/stream.h>
#include <core/value.h>

#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace ivra::firebase {

class CollectionRef;
class Firestore;
struct DocumentSnapshot;

// The address of one document. A reference built from a refused path keeps the refusal and
// returns it (code "invalid-argument") from every operation instead of touching another path.
class DocumentRef {
public:
    DocumentRef() = default;
    DocumentRef(Firestore *store, QString path);

    [[nodiscard]] QString id() const;
    [[nodiscard]] const QString &path() const { return m_path; }
    [[nodiscard]] CollectionRef parent() const;
    [[nodiscard]] CollectionRef collection(const QString &id) const;
    [[nodiscard]] Firestore *firestore() const;
    [[nodiscard]] const std::optional<Error> &error() const { return m_error; }

    // The value kind documents store to point at this one.
    [[nodiscard]] DocumentReference toReference() const { return { m_path }; }
    [[nodiscard]] Value toValue() const { return Value(toReference()); }

    [[nodiscard]] QCoro::Task<Result<DocumentSnapshot>> get() const;
    [[nodiscard]] QCoro::Task<Result<void>> set(ValueMap data, SetOptions options = {}) const;
    // Keys are field paths ("a.b" changes b inside a); fails with "not-found" when the document is missing.
    [[nodiscard]] QCoro::Task<Result<void>> update(ValueMap data) const;
    [[nodiscard]] QCoro::Task<Result<void>> remove() const;

    // The document now, then again after every write that changes it. Keep the stream while
    // listening, as with every Stream. Call it once per listener: the current state goes to the
    // listeners present when the stream starts.
    [[nodiscard]] Stream<DocumentSnapshot> snapshots() const;

    friend bool operator==(const DocumentRef &a, const DocumentRef &b);

private:
    friend class CollectionRef; // refuses ids it is given
    friend class DocumentStore; // refers to the documents it holds, whose paths were checked when written

    struct Checked { };
    DocumentRef(Firestore *store, QString path, Checked);

    QPointer<Firestore> m_store;
    QString m_path;
    std::optional<Error> m_error
        = Error { QStringLiteral("invalid-argument"), QStringLiteral("Empty document path"), {} };
};

} // namespace ivra::firebase
