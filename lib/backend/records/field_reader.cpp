#include "field_reader.h"

#include <base/cast.h>

namespace ivra::backend {

namespace {

std::optional<qint64> asInteger(const Value &value)
{
    const Value cast = shell::castToType<qint64>(value);
    return cast.isInt() ? std::optional(cast.toInt()) : std::nullopt;
}

} // namespace

const Value *FieldReader::present(const QString &key) const
{
    const Value *value = m_data.find(key);
    return value && !value->isNull() ? value : nullptr;
}

const ValueList *FieldReader::listAt(const QString &key) const
{
    const Value *value = present(key);
    return value && value->isList() ? &value->toList() : nullptr;
}

void FieldReader::fail(const QString &key, const QString &expected, const Value &found)
{
    fail(Error { QStringLiteral("invalid-data"),
        QStringLiteral("\"%1\" should be %2, found %3").arg(key, expected, typeName(found.type())), {} });
}

void FieldReader::fail(const Error &error)
{
    if (!m_error)
        m_error = error;
}

std::optional<QString> FieldReader::text(const QString &key)
{
    const Value *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isString()) {
        fail(key, QStringLiteral("text"), *value);
        return std::nullopt;
    }
    return value->toString();
}

std::optional<qint64> FieldReader::integer(const QString &key)
{
    const Value *value = present(key);
    if (!value)
        return std::nullopt;
    std::optional<qint64> n = asInteger(*value);
    if (!n)
        fail(key, QStringLiteral("an integer"), *value);
    return n;
}

std::optional<bool> FieldReader::boolean(const QString &key)
{
    const Value *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isBool()) {
        fail(key, QStringLiteral("a boolean"), *value);
        return std::nullopt;
    }
    return value->toBool();
}

std::optional<Timestamp> FieldReader::dateTime(const QString &key)
{
    const Value *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isTimestamp()) {
        fail(key, QStringLiteral("a date-time"), *value);
        return std::nullopt;
    }
    return value->toTimestamp();
}

std::optional<DocumentReference> FieldReader::reference(const QString &key)
{
    const Value *value = present(key);
    if (!value)
        return std::nullopt;
    if (!value->isReference()) {
        fail(key, QStringLiteral("a document reference"), *value);
        return std::nullopt;
    }
    return value->toReference();
}

std::optional<QStringList> FieldReader::textList(const QString &key)
{
    const ValueList *list = listAt(key);
    if (!list)
        return std::nullopt;
    QStringList out;
    for (const Value &element : *list) {
        if (!element.isString()) {
            fail(key, QStringLiteral("a list of text"), element);
            return std::nullopt;
        }
        out.append(element.toString());
    }
    return out;
}

std::optional<QList<qint64>> FieldReader::integerList(const QString &key)
{
    const ValueList *list = listAt(key);
    if (!list)
        return std::nullopt;
    QList<qint64> out;
    for (const Value &element : *list) {
        const std::optional<qint64> n = asInteger(element);
        if (!n) {
            fail(key, QStringLiteral("a list of integers"), element);
            return std::nullopt;
        }
        out.append(*n);
    }
    return out;
}

std::optional<QList<DocumentReference>> FieldReader::referenceList(const QString &key)
{
    const ValueList *list = listAt(key);
    if (!list)
        return std::nullopt;
    QList<DocumentReference> out;
    for (const Value &element : *list) {
        if (!element.isReference()) {
            fail(key, QStringLiteral("a list of document references"), element);
            return std::nullopt;
        }
        out.append(element.toReference());
    }
    return out;
}

} // namespace ivra::backend
