#pragma once

#include <core/error.h>
#include <core/value.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace ivra::backend {

// Reads typed fields out of a document's data. Absent and null keys read as absent; a value of
// another type reads as absent and records an error, the first one of which fails the whole
// record (error()). Reads go on after a failure so the code stays a flat list of fields.
class FieldReader {
public:
    explicit FieldReader(const ValueMap &data)
        : m_data(data)
    {
    }

    [[nodiscard]] std::optional<QString> text(const QString &key);
    // Whole doubles (3.0) are accepted as integers; 2.5 is a type error.
    [[nodiscard]] std::optional<qint64> integer(const QString &key);
    [[nodiscard]] std::optional<bool> boolean(const QString &key);
    [[nodiscard]] std::optional<Timestamp> dateTime(const QString &key);
    [[nodiscard]] std::optional<DocumentReference> reference(const QString &key);

    // A list field that holds something other than a list reads as absent without an error;
    // an element of the wrong type is an error.
    [[nodiscard]] std::optional<QStringList> textList(const QString &key);
    [[nodiscard]] std::optional<QList<qint64>> integerList(const QString &key);
    [[nodiscard]] std::optional<QList<DocumentReference>> referenceList(const QString &key);
    // Each element must be a map; build turns it into T or reports why it cannot.
    template <typename T>
    [[nodiscard]] std::optional<QList<T>> mapList(
        const QString &key, const std::function<Result<T>(const ValueMap &)> &build);

    [[nodiscard]] const std::optional<Error> &error() const { return m_error; }

private:
    const Value *present(const QString &key) const;
    const ValueList *listAt(const QString &key) const;
    void fail(const QString &key, const QString &expected, const Value &found);
    void fail(const Error &error);

    const ValueMap &m_data;
    std::optional<Error> m_error;
};

template <typename T>
std::optional<QList<T>> FieldReader::mapList(
    const QString &key, const std::function<Result<T>(const ValueMap &)> &build)
{
    const ValueList *list = listAt(key);
    if (!list)
        return std::nullopt;
    QList<T> out;
    for (const Value &element : *list) {
        if (!element.isMap()) {
            fail(key, QStringLiteral("a list of maps"), element);
            return std::nullopt;
        }
        Result<T> item = build(element.toMap());
        if (!item) {
            fail(item.error());
            return std::nullopt;
        }
        out.append(std::move(item).value());
    }
    return out;
}

} // namespace ivra::backend
