#pragma once

#include "route_value.h"

#include <firebase/firestore/document_ref.h>
#include <firebase/firestore/document_snapshot.h>
#include <firebase/firestore/firestore.h>

#include <core/error.h>

#include <ui/navigation/route_state.h>

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <base/base_log.h>
#include <functional>
#include <optional>
#include <utility>

namespace ivra::base {

// The types a route parameter can have; the order is part of the encoding's contract.
enum class ParamType {
    Int,
    Double,
    String,
    Bool,
    DateTime,
    DateTimeRange,
    LatLng,
    Color,
    FFPlace,
    FFUploadedFile,
    JSON,
    Document,
    DocumentReference,
    DataStruct,
    Enum,
};

using StructBuilder = std::function<StructPtr(const ValueMap &data)>;

// The text form of a parameter, or absent for an absent value, a value of the wrong kind or a
// failure (the last two are logged). A Document is written from its record's reference (a
// Value holding a DocumentReference); an Enum from its member's name; a DateTime from a
// QDateTime or a Timestamp (always UTC).
[[nodiscard]] std::optional<QString> serializeParam(const RouteValue &param, ParamType paramType, bool isList = false);

// The value of a parameter's text form; absent (a null Value) when it cannot be read. A
// Document is not read here: the route resolves it with getDoc. A list of plain members comes
// back as a Value list, a list of other kinds as a RouteValueList.
[[nodiscard]] RouteValue deserializeParam(const std::optional<QString> &param, ParamType paramType, bool isList = false,
    const QStringList &collectionNamePath = {}, const StructBuilder &structBuilder = {});

// Query parameters that may be absent, as callers build them before navigating.
using OptionalParameterList = QList<std::pair<QString, std::optional<QString>>>;
[[nodiscard]] ui::ParameterList withoutNulls(const OptionalParameterList &parameters);

[[nodiscard]] QString dateTimeToString(const QDateTime &dateTime);
[[nodiscard]] std::optional<QDateTime> dateTimeFromString(const QString &text);
[[nodiscard]] QString dateTimeRangeToString(const DateTimeRange &range);
[[nodiscard]] std::optional<DateTimeRange> dateTimeRangeFromString(const QString &text);
// Absent unless there are exactly two parts; a part that is no number is an Error.
[[nodiscard]] Result<std::optional<LatLng>> latLngFromString(const QString &text);
[[nodiscard]] QString placeToString(const FFPlace &place);
[[nodiscard]] Result<FFPlace> placeFromString(const QString &text);
[[nodiscard]] QString serializeUploadedFile(const FFUploadedFile &file);
[[nodiscard]] Result<FFUploadedFile> deserializeUploadedFile(const QString &text);

// The document a DocumentReference parameter names, read once from store and built into a
// record; the route's asynchronous resolver for Document parameters. Absent when the text names
// no document, the store is gone or the read or the build fails.
template <typename R> using RecordBuilder = std::function<Result<R>(const firebase::DocumentSnapshot &snapshot)>;

namespace detail {
template <typename R>
QCoro::Task<std::optional<R>> readDocParam(
    QPointer<firebase::Firestore> store, QString text, QStringList collectionNamePath, RecordBuilder<R> recordBuilder)
{
    const Value reference = deserializeParam(text, ParamType::DocumentReference, false, collectionNamePath).value();
    if (!reference.isReference() || !store)
        co_return std::nullopt;
    // Named: GCC 12 destroys the temporaries of a co_await expression twice.
    const firebase::DocumentRef document = store->doc(reference.toReference());
    const Result<firebase::DocumentSnapshot> snapshot = co_await document.get();
    Result<R> record = snapshot ? recordBuilder(*snapshot) : Result<R>(snapshot.error());
    if (!record) {
        log(lcBase(), QStringLiteral("Error deserializing parameter: ") + record.error().toString());
        co_return std::nullopt;
    }
    co_return std::move(record).value();
}
} // namespace detail

template <typename R>
[[nodiscard]] std::function<QCoro::Task<std::optional<R>>(QString)> getDoc(
    firebase::Firestore &store, QStringList collectionNamePath, RecordBuilder<R> recordBuilder)
{
    return [store = QPointer(&store), collectionNamePath, recordBuilder](QString text) {
        return detail::readDocParam<R>(store, std::move(text), collectionNamePath, recordBuilder);
    };
}

} // namespace ivra::base
