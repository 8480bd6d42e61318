/*
 * Looks up a document's values for the typed reads: absent or null values, and non-lists where a
 * list is wanted, come back as a null pointer, and of the errors one is kept.
 */
#include "field_reader.h"

namespace ivra::backend {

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

void FieldReader::fail(const QString &key, const char *expected, const Value &found)
{
    fail(Error { QStringLiteral("invalid-data"),
        QStringLiteral("\"%1\" should be %2, found %3").arg(key, QLatin1StringView(expected), typeName(found.type())),
        {} });
}

void FieldReader::fail(const Error &error)
{
    // Later errors are dropped, so the first read that failed is the one reported.
    if (!m_error)
        m_error = error;
}

} // namespace ivra::backend
