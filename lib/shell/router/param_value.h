#pragma once

#include <base/route_params.h>
#include <base/route_value.h>

#include <backend/records/firestore_record.h>

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace ivra::shell {

using RecordPtr = std::shared_ptr<const backend::FirestoreRecord>;

// One route parameter as a page reads it: a record that an asynchronous resolver read, or a
// decoded value (a null Value when absent).
class ParamValue {
public:
    ParamValue() = default;
    ParamValue(base::RouteValue value)
        : m_value(std::move(value))
    {
    }
    ParamValue(RecordPtr record)
        : m_record(std::move(record))
    {
    }

    [[nodiscard]] bool isAbsent() const { return !m_record && m_value.isAbsent(); }
    [[nodiscard]] const base::RouteValue &routeValue() const { return m_value; }
    // The plain value; null for a record and for the kinds a Value cannot carry.
    [[nodiscard]] Value value() const { return m_value.value(); }
    [[nodiscard]] const RecordPtr &recordPtr() const { return m_record; }
    template <typename R> [[nodiscard]] std::optional<R> record() const
    {
        const R *r = dynamic_cast<const R *>(m_record.get());
        return r ? std::optional<R>(*r) : std::nullopt;
    }

private:
    base::RouteValue m_value;
    RecordPtr m_record;
};

// Reads a parameter's text form into its record; null when it cannot.
using ParamResolver = std::function<QCoro::Task<RecordPtr>(QString text)>;
using ParamResolvers = std::map<QString, ParamResolver>;

namespace detail {
template <typename R> QCoro::Task<RecordPtr> sharedRecord(QCoro::Task<std::optional<R>> read)
{
    std::optional<R> record = co_await std::move(read);
    co_return record ? std::make_shared<const R>(std::move(*record)) : RecordPtr();
}
} // namespace detail

// A route's resolver for a Document parameter of store, over getDoc.
template <typename R>
[[nodiscard]] ParamResolver resolveDoc(
    firebase::Firestore &store, QStringList collectionNamePath, base::RecordBuilder<R> recordBuilder)
{
    return [read = base::getDoc<R>(store, std::move(collectionNamePath), std::move(recordBuilder))](
               QString text) { return detail::sharedRecord<R>(read(std::move(text))); };
}

} // namespace ivra::shell
