/*
 * Converts modifiers to their stored names and back by searching one shared table.
 */
#include "modifier.h"

#include <array>

namespace ivra::backend {

namespace {
// A new enumerator needs a row here and a higher count, or it has no stored name.
constexpr std::array<std::pair<Modifier, const char *>, 7> kNames { {
    { Modifier::SHORT, "SHORT" },
    { Modifier::LONG, "LONG" },
    { Modifier::POLITE, "POLITE" },
    { Modifier::FUNNY, "FUNNY" },
    { Modifier::PROFESSIONAL, "PROFESSIONAL" },
    { Modifier::BETTER_GRAMMAR, "BETTER_GRAMMAR" },
    { Modifier::OTHER, "OTHER" },
} };
} // namespace

QString serializeEnum(Modifier value)
{
    for (const auto &[member, name] : kNames)
        if (member == value)
            return QString::fromLatin1(name);
    // A value without a row gives a null string.
    return {};
}

template <> std::optional<Modifier> deserializeEnum<Modifier>(const QString &name)
{
    // Case matters: "SHORT" matches, "short" does not.
    for (const auto &[member, memberName] : kNames)
        if (name == QLatin1StringView(memberName))
            return member;
    return std::nullopt;
}

} // namespace ivra::backend
