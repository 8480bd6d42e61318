#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ivra::backend {

// The project's one enumeration, stored and passed by its value name.
enum class Modifier { SHORT, LONG, POLITE, FUNNY, PROFESSIONAL, BETTER_GRAMMAR, OTHER };

[[nodiscard]] QString serializeEnum(Modifier value);

// The member of T whose name is the text, else absent. Defined for Modifier.
template <typename T> [[nodiscard]] std::optional<T> deserializeEnum(const QString &name);
template <> [[nodiscard]] std::optional<Modifier> deserializeEnum<Modifier>(const QString &name);

template <typename T> [[nodiscard]] QList<std::optional<T>> deserializeEnumList(const QStringList &names)
{
    QList<std::optional<T>> out;
    for (const QString &name : names)
        out.append(deserializeEnum<T>(name));
    return out;
}

} // namespace ivra::backend
