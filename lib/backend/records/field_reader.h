#pragma once

#include <base/cast.h>

#include <core/error.h>
#include <core/value.h>

#include <QList>
#include <QString>

#include <concepts>
#include <optional>
#include <type_traits>
#include <utility>

namespace ivra::backend {

// What a stored value must be to read as T, and what a type error calls T alone and in a list.
template <typename T> struct FieldKind;

template <> struct FieldKind<QString> {
    static constexpr const char *name = "text";
    static constexpr const char *listName = "a list of text";
    static std::optional<QString> from(const Value &v)
    {
        return v.isString() ? std::optional(v.toString()) : std::nullopt;
    }
};

// Whole doubles (3.0) are accepted as integers; 2.5 is a type error.
template <> struct FieldKind<qint64> {
    static constexpr const char *name = "an integer";
    static constexpr const char *listName = "a list of integers";
    static std::optional<qint64> from(const Value &v)
    {
        const Value cast = base::castToType<qint64>(v);
        return cast.isInt() ? std::optional(cast.toInt()) : std::nullopt;
    }
};

template <> struct FieldKind<bool> {
    static constexpr const char *name = "a boolean";
    static std::optional<bool> from(const Value &v) { return v.isBool() ? std::optional(v.toBool()) : std::nullopt; }
};

template <> struct FieldKind<Timestamp> {
    static constexpr const char *name = "a date-time";
    static std::optional<Timestamp> from(const Value &v)
    {
        return v.isTimestamp() ? std::optional(v.toTimestamp()) : std::nullopt;
    }
};

template <> struct FieldKind<DocumentReference> {
    static constexpr const char *name = "a document reference";
    static constexpr const char *listName = "a list of document references";
    static std::optional<DocumentReference> from(const Value &v)
    {
        return v.isReference() ? std::optional(v.toReference()) : std::nullopt;
    }
};

// A structure stored as a map inside a list field, read by its own fromMap.
template <typename T>
concept StoredStruct = std::same_as<decltype(T::fromMap(std::declval<const ValueMap &>())), Result<T>>;

// Reads typed fields out of a document's data. Absent and null keys read as absent; a value of
// another type reads as absent and records an error, the first one of which fails the whole
// record (error()). Reads go on after a failure so a record reads as one flat table of fields.
class FieldReader {
public:
    explicit FieldReader(const ValueMap &data)
        : m_data(data)
    {
    }

    // T is a FieldKind or a QList of FieldKinds or StoredStructs. A list field that holds
    // something other than a list reads as absent without an error; an element of the wrong
    // type is an error.
    template <typename T> [[nodiscard]] std::optional<T> read(const QString &key);

    [[nodiscard]] const std::optional<Error> &error() const { return m_error; }

private:
    template <typename E> std::optional<E> element(const QString &key, const Value &value);
    const Value *present(const QString &key) const;
    const ValueList *listAt(const QString &key) const;
    void fail(const QString &key, const char *expected, const Value &found);
    void fail(const Error &error);

    const ValueMap &m_data;
    std::optional<Error> m_error;
};

template <typename T> struct IsQList : std::false_type {
};
template <typename E> struct IsQList<QList<E>> : std::true_type {
};

template <typename T> std::optional<T> FieldReader::read(const QString &key)
{
    if constexpr (IsQList<T>::value) {
        const ValueList *list = listAt(key);
        if (!list)
            return std::nullopt;
        T out;
        for (const Value &value : *list) {
            std::optional<typename T::value_type> item = element<typename T::value_type>(key, value);
            if (!item)
                return std::nullopt;
            out.append(*std::move(item));
        }
        return out;
    } else {
        const Value *value = present(key);
        if (!value)
            return std::nullopt;
        std::optional<T> out = FieldKind<T>::from(*value);
        if (!out)
            fail(key, FieldKind<T>::name, *value);
        return out;
    }
}

template <typename E> std::optional<E> FieldReader::element(const QString &key, const Value &value)
{
    if constexpr (StoredStruct<E>) {
        if (!value.isMap()) {
            fail(key, "a list of maps", value);
            return std::nullopt;
        }
        Result<E> built = E::fromMap(value.toMap());
        if (!built) {
            fail(built.error());
            return std::nullopt;
        }
        return std::move(built).value();
    } else {
        std::optional<E> out = FieldKind<E>::from(value);
        if (!out)
            fail(key, FieldKind<E>::listName, value);
        return out;
    }
}

} // namespace ivra::backend
