/*
 * Copies a block's fields into a tree of bounded size. capped and cappedMap call each other,
 * passing the depth down, and build new containers instead of changing the input.
 */
#include "figure_fields.h"

#include <whiteboard/engine/render/lesson_limits.h>

#include <core/text_cap.h>

namespace ivra::whiteboard::figures {

namespace {

Value capped(const Value &value, int depth);

ValueMap cappedMap(const ValueMap &map, int depth)
{
    ValueMap out;
    for (const auto &[key, member] : map) {
        // Stops the walk itself, so members beyond the cap are neither copied nor descended into.
        if (out.size() == kMaxFigureMembers)
            break;
        out.insert(capText(key, kMaxTextLength), capped(member, depth + 1));
    }
    return out;
}

Value capped(const Value &value, int depth)
{
    if (value.isString())
        return capText(value.toString(), kMaxTextLength);
    if (!value.isList() && !value.isMap())
        return value;
    // Tested after texts and plain values have returned, so those survive at this depth and just
    // lists and maps become null. This also bounds the recursion.
    if (depth == kMaxFigureDepth)
        return Value();
    if (value.isMap())
        return cappedMap(value.toMap(), depth);
    const ValueList &list = value.toList();
    ValueList out;
    out.reserve(std::min(list.size(), size_t(kMaxFigureItems)));
    for (const Value &member : list) {
        if (out.size() == size_t(kMaxFigureItems))
            break;
        out.push_back(capped(member, depth + 1));
    }
    return out;
}

} // namespace

Value figureFields(const ValueMap &fields)
{
    // The block's own map is depth 0, its members depth 1.
    return cappedMap(fields, 0);
}

} // namespace ivra::whiteboard::figures
