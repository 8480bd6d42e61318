/*
 * Reads loosely typed figure parameters into plain C++ values, checking the type of a value before
 * converting it and answering with an empty result or the caller's fallback when it does not fit.
 * A reader typically takes the value that fgAny picked from the parameter map.
 */
#include "field_readers.h"

namespace ivra::whiteboard::figures {

Value fgAny(const Value &params, std::initializer_list<const char *> keys)
{
    if (!params.isMap())
        return {};
    const ValueMap &map = params.toMap();
    for (const char *key : keys) {
        // A key present with null is passed over like a missing one, so a later alias can still
        // supply the value.
        const Value *found = map.find(QString::fromLatin1(key));
        if (found && !found->isNull())
            return *found;
    }
    return {};
}

QStringList fgStrs(const Value &value)
{
    if (value.isList()) {
        QStringList out;
        out.reserve(qsizetype(value.toList().size()));
        for (const Value &element : value.toList())
            out << textOf(element);
        return out;
    }
    if (value.isString()) {
        const QString text = textOf(value);
        if (!text.isEmpty())
            return { text };
    }
    return {};
}

// The list is handed on by reference, not copied, so it must not be kept beyond the value it came
// from.
const ValueList &fgList(const Value &value)
{
    return value.toList();
}

// The match is exact: "True", "1" and the number 1 all give nothing, which lets fgBool use its
// fallback for them.
std::optional<bool> fgBoolN(const Value &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString()) {
        if (value.toString() == u"true")
            return true;
        if (value.toString() == u"false")
            return false;
    }
    return std::nullopt;
}

bool fgBool(const Value &value, bool fallback)
{
    return fgBoolN(value).value_or(fallback);
}

std::optional<InkColor> fgColorN(const Value &value)
{
    if (value.isNull())
        return std::nullopt;
    return parseInkColor(value);
}

} // namespace ivra::whiteboard::figures
