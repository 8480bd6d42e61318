#pragma once

#include "field_reader.h"

#include <core/error.h>
#include <core/value.h>

#include <optional>
#include <tuple>
#include <type_traits>

namespace ivra::backend {

// The Builder of a Field that a record's builder leaves to its callers (its list fields).
struct CallerWritten { };

// One stored field of Owner: its document key, the member that holds it (the member's type is
// the field's kind) and, when Owner's builder writes it, the member of the builder's parameters.
template <typename Owner, typename T, typename Builder = CallerWritten> struct Field {
    using Type = T;
    using BuilderType = Builder;

    const char *key;
    std::optional<T> Owner::*member;
    std::optional<T> Builder::*written = nullptr;
};

// Written out for clang 16, which deduces no aggregate's template arguments by itself.
template <typename Owner, typename T> Field(const char *, std::optional<T> Owner::*) -> Field<Owner, T>;
template <typename Owner, typename T, typename Builder>
Field(const char *, std::optional<T> Owner::*, std::optional<T> Builder::*) -> Field<Owner, T, Builder>;

// Owner's stored fields: a static constexpr tuple `fields` of Field, in the order the builder
// writes its keys. Each record or structure defines its table beside its code and befriends it.
template <typename Owner> struct FieldTable;

// The kind of a field, from the type of (a reference to) its Field.
template <typename F> using FieldType = typename std::remove_cvref_t<F>::Type;

template <typename Owner, typename Visit> void forEachField(Visit &&visit)
{
    std::apply([&visit](const auto &...field) { (visit(field), ...); }, FieldTable<Owner>::fields);
}

// Builders leave out what was not given, so an update changes only the fields named.
template <typename T> void insertPresent(ValueMap &data, const QString &key, const std::optional<T> &value)
{
    if (value)
        data.insert(key, Value(*value));
}

// Reads every field of Owner's table out of data into owner; the first field of the wrong type
// is the error (the others are still read).
template <typename Owner> [[nodiscard]] Result<void> readFields(const ValueMap &data, Owner &owner)
{
    FieldReader reader(data);
    forEachField<Owner>([&reader, &owner](const auto &field) {
        owner.*field.member = reader.read<FieldType<decltype(field)>>(QString::fromLatin1(field.key));
    });
    if (reader.error())
        return *reader.error();
    return {};
}

// The fields source holds, in table order, absent ones left out. Source is Owner itself or the
// parameters of Owner's builder; a builder does not write the fields left to its callers.
template <typename Owner, typename Source> [[nodiscard]] ValueMap writeFields(const Source &source)
{
    ValueMap data;
    forEachField<Owner>([&data, &source](const auto &field) {
        using Builder = typename std::remove_cvref_t<decltype(field)>::BuilderType;
        if constexpr (std::is_same_v<Source, Owner>)
            insertPresent(data, QString::fromLatin1(field.key), source.*field.member);
        else if constexpr (std::is_same_v<Source, Builder>)
            insertPresent(data, QString::fromLatin1(field.key), source.*field.written);
    });
    return data;
}

} // namespace ivra::backend
