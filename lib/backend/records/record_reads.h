#pragma once

#include "record_fields.h"

#include <backend/firestore_maps.h>

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/live_stream.h>

#include <core/error.h>
#include <core/stream.h>

#include <qcoro/qcorotask.h>

namespace ivra::backend {

// The data of a read document; a missing document has none and cannot become a record.
[[nodiscard]] Result<ValueMap> documentData(const firebase::DocumentSnapshot &snapshot);

// R read through its field table out of a document's data as stored; R befriends this.
template <typename R> [[nodiscard]] Result<R> readRecord(const ValueMap &data, firebase::DocumentRef reference)
{
    R record(std::move(reference), mapFromFirestore(data));
    if (Result<void> read = readFields(record.snapshotData(), record); !read)
        return read.error();
    return record;
}

template <typename R> [[nodiscard]] Result<R> readRecord(const firebase::DocumentSnapshot &snapshot)
{
    Result<ValueMap> data = documentData(snapshot);
    if (!data)
        return data.error();
    return readRecord<R>(*data, snapshot.reference);
}

// The live record of one document: every change of the document as R::fromSnapshot reads it;
// a build failure arrives as an error event and the stream goes on.
template <typename R> [[nodiscard]] Stream<R> recordStream(firebase::DocumentRef reference)
{
    return firebase::makeLiveStream<R>([reference](std::weak_ptr<StreamController<R>> weak) {
        return reference.snapshots().listen(
            [weak](const firebase::DocumentSnapshot &snapshot) {
                auto controller = weak.lock();
                if (!controller)
                    return;
                Result<R> record = R::fromSnapshot(snapshot);
                if (record)
                    controller->add(*record);
                else
                    controller->addError(record.error());
            },
            [weak](const Error &error) {
                if (auto controller = weak.lock())
                    controller->addError(error);
            },
            [weak] {
                if (auto controller = weak.lock())
                    controller->close();
            });
    });
}

template <typename R> [[nodiscard]] QCoro::Task<Result<R>> recordOnce(firebase::DocumentRef reference)
{
    const Result<firebase::DocumentSnapshot> snapshot = co_await reference.get();
    if (!snapshot)
        co_return snapshot.error();
    co_return R::fromSnapshot(*snapshot);
}

} // namespace ivra::backend
