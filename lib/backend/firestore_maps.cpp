#include "firestore_maps.h"

namespace ivra::backend {

namespace {

const QString kUtilDataKey = QStringLiteral("firestoreUtilData");

// {"a.b": 1, "a": {"c": 2}} -> {"a": {"c": 2, "b": 1}}: what the dotted keys say wins over the
// map already stored under their first segment.
ValueMap mergeNestedFields(const ValueMap &data)
{
    ValueMap merged;
    QStringList prefixes;
    std::vector<ValueMap> groups;
    for (const auto &[key, value] : data) {
        const qsizetype dot = key.indexOf(u'.');
        if (dot < 0) {
            merged.insert(key, value);
            continue;
        }
        const QString prefix = key.left(dot);
        qsizetype index = prefixes.indexOf(prefix);
        if (index < 0) {
            index = prefixes.size();
            prefixes.append(prefix);
            groups.emplace_back();
        }
        groups[size_t(index)].insert(key.mid(dot + 1), value);
    }
    for (qsizetype i = 0; i < prefixes.size(); ++i) {
        ValueMap target = merged.value(prefixes[i]).toMap();
        for (const auto &[key, value] : mergeNestedFields(groups[size_t(i)]))
            target.insert(key, value);
        merged.insert(prefixes[i], std::move(target));
    }
    for (auto &[key, value] : merged)
        if (const ValueMap *map = value.asMap())
            value = mergeNestedFields(*map);
    return merged;
}

// Drops the utility key and walks into maps and lists of maps. Timestamps and geo points are
// already the app's own kinds, so nothing else changes.
ValueMap convert(const ValueMap &data, ValueMap (*self)(const ValueMap &))
{
    ValueMap out;
    for (const auto &[key, value] : data) {
        if (key == kUtilDataKey)
            continue;
        if (value.isMap()) {
            out.insert(key, self(value.toMap()));
        } else if (value.isList() && !value.toList().empty() && value.toList().front().isMap()) {
            ValueList list;
            for (const Value &element : value.toList())
                list.push_back(element.isMap() ? Value(self(element.toMap())) : element);
            out.insert(key, std::move(list));
        } else {
            out.insert(key, value);
        }
    }
    return out;
}

} // namespace

ValueMap mapFromFirestore(const ValueMap &data)
{
    return convert(mergeNestedFields(data), &mapFromFirestore);
}

ValueMap mapToFirestore(const ValueMap &data)
{
    return convert(data, &mapToFirestore);
}

} // namespace ivra::backend
