/*
 * Splits dotted field paths into names and walks nested maps along them.
 */
#include "field_path.h"

namespace ivra::firebase {

std::optional<QStringList> splitFieldPath(const QString &path)
{
    // split keeps empty parts, so "a..b" yields an empty name and is refused below.
    QStringList names = path.split(u'.');
    if (std::any_of(names.begin(), names.end(), [](const QString &name) { return name.isEmpty(); }))
        return std::nullopt;
    return names;
}

const Value *findField(const ValueMap &data, const QStringList &path)
{
    const ValueMap *map = &data;
    const Value *value = nullptr;
    for (const QString &name : path) {
        if (!map)
            return nullptr;
        value = map->find(name);
        if (!value)
            return nullptr;
        // A value that is not a map ends the search only when another name follows.
        map = value->isMap() ? &value->toMap() : nullptr;
    }
    return value;
}

} // namespace ivra::firebase
