/*
 * Computes what a document's fields become after one write, without touching the fields passed in.
 * applyWrite picks a path by write kind and hands the data to a Resolver, which walks the nested
 * values and replaces sentinels using the current fields and one fixed time. A sentinel error does
 * not stop the walk: the Resolver keeps the first one and puts null in its place, so applyWrite
 * has to look at it before handing the result out.
 */
#include "document_write.h"

#include "field_path.h"

#include <limits>

namespace ivra::firebase {

namespace {

Error invalid(const QString &message)
{
    return Error { QStringLiteral("invalid-argument"), message, {} };
}

// Integers add as integers (held at the limits instead of wrapping); a double makes a double.
Value addNumbers(const Value &a, const Value &b)
{
    if (a.isInt() && b.isInt()) {
        qint64 sum = 0;
        if (!__builtin_add_overflow(a.toInt(), b.toInt(), &sum))
            return sum;
        // Overflow needs both operands to have the same sign, so the sign of b alone tells which
        // limit was passed: the largest qint64 plus 1 stays the largest, the smallest plus -1
        // stays the smallest.
        return b.toInt() > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    }
    return a.toDouble() + b.toDouble();
}

bool listContains(const ValueList &list, const Value &value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Serves a single write: m_now gives all server timestamps in it the same value, and error is
// never reset, so a reused instance would carry a failure into the next write.
class Resolver {
public:
    explicit Resolver(Timestamp now)
        : m_now(now)
    {
    }

    std::optional<Error> error;

    // A plain value to store: sentinels are allowed only as map members (resolved against
    // nothing, as in a fresh document), never inside lists.
    Value fresh(const Value &value, bool insideList = false)
    {
        if (value.isFieldValue()) {
            if (insideList)
                return fail(QStringLiteral("Field values cannot be used inside arrays"));
            if (value.toFieldValue().kind == FieldValue::Kind::Delete)
                return fail(QStringLiteral("deleteField() can only be used with update() and set() with merge"));
            // With nothing stored, an increment by 5 gives 5 and an array union starts from an
            // empty list.
            return transform(nullptr, value.toFieldValue()).value_or(Value());
        }
        if (value.isList()) {
            ValueList list;
            list.reserve(value.toList().size());
            for (const Value &element : value.toList())
                list.push_back(fresh(element, true));
            return list;
        }
        if (value.isMap()) {
            ValueMap map;
            // insideList is passed on, so a sentinel in a map that itself sits in a list is
            // refused too.
            for (const auto &[key, member] : value.toMap())
                map.insert(key, fresh(member, insideList));
            return map;
        }
        return value;
    }

    // The new value of a field holding `existing` (null when missing); absent means removed.
    std::optional<Value> transform(const Value *existing, const FieldValue &fieldValue)
    {
        switch (fieldValue.kind) {
        case FieldValue::Kind::Delete:
            return std::nullopt;
        case FieldValue::Kind::ServerTimestamp:
            return Value(m_now);
        case FieldValue::Kind::Increment: {
            const Value by = fieldValue.operands.empty() ? Value() : fieldValue.operands.front();
            if (!by.isNumber())
                return fail(QStringLiteral("increment() needs a number"));
            // A field that is missing or not a number does not fail the write; the operand becomes
            // the value, so "abc" incremented by 2 gives 2.
            return existing && existing->isNumber() ? addNumbers(*existing, by) : by;
        }
        case FieldValue::Kind::ArrayUnion: {
            ValueList list = existing ? existing->toList() : ValueList();
            // The check runs against the growing list, so an operand given twice is added once:
            // [1] united with 2 and 2 gives [1, 2].
            for (const Value &element : fieldValue.operands)
                if (!listContains(list, element))
                    list.push_back(fresh(element, true));
            return list;
        }
        case FieldValue::Kind::ArrayRemove: {
            ValueList list = existing ? existing->toList() : ValueList();
            std::erase_if(list, [&](const Value &v) { return listContains(fieldValue.operands, v); });
            return list;
        }
        }
        return std::nullopt;
    }

    // Set-with-merge: nested maps merge into what is stored, other values replace it.
    void merge(ValueMap &target, const ValueMap &source)
    {
        for (const auto &[key, value] : source) {
            // A filled map merges, while an empty one falls through to the last branch and
            // replaces the field: over {a: {x: 1}}, {a: {y: 2}} gives {a: {x: 1, y: 2}}, but {a:
            // {}} gives {a: {}}.
            if (value.isFieldValue()) {
                apply(target, key, transform(target.find(key), value.toFieldValue()));
            } else if (value.isMap() && !value.toMap().isEmpty()) {
                Value *existing = target.find(key);
                ValueMap nested = existing && existing->isMap() ? existing->toMap() : ValueMap();
                merge(nested, value.toMap());
                target.insert(key, std::move(nested));
            } else {
                target.insert(key, fresh(value));
            }
        }
    }

    // Update: each key is a field path; maps on the way are created or replace other values.
    void update(ValueMap &target, const QStringList &path, const Value &value)
    {
        const QString &name = path.front();
        if (path.size() == 1) {
            apply(
                target, name, value.isFieldValue() ? transform(target.find(name), value.toFieldValue()) : fresh(value));
            return;
        }
        Value *existing = target.find(name);
        // Without this, deleting a.b where a is missing would leave an empty map a behind.
        if (!existing && value.isFieldValue() && value.toFieldValue().kind == FieldValue::Kind::Delete)
            return; // nothing there to delete
        ValueMap nested = existing && existing->isMap() ? existing->toMap() : ValueMap();
        // Each level takes one name off the path. Setting a.b to 1 on {a: 5} finds no map at a,
        // starts an empty one, sets b in it and stores {a: {b: 1}}.
        update(nested, path.mid(1), value);
        target.insert(name, std::move(nested));
    }

private:
    Value fail(const QString &message)
    {
        if (!error)
            error = invalid(message);
        return {};
    }

    static void apply(ValueMap &target, const QString &key, std::optional<Value> value)
    {
        if (value)
            target.insert(key, std::move(*value));
        else
            target.remove(key);
    }

    Timestamp m_now;
};

} // namespace

Result<std::optional<ValueMap>> applyWrite(
    const std::optional<ValueMap> &current, const DocumentWrite &write, Timestamp now)
{
    Resolver resolver(now);
    ValueMap result;
    switch (write.kind) {
    case DocumentWrite::Kind::Delete:
        return std::optional<ValueMap>();
    case DocumentWrite::Kind::Set:
        result = resolver.fresh(Value(write.data)).toMap();
        break;
    case DocumentWrite::Kind::Merge:
        result = current.value_or(ValueMap());
        resolver.merge(result, write.data);
        break;
    case DocumentWrite::Kind::Update:
        if (!current)
            return Error { QStringLiteral("not-found"), QStringLiteral("No document to update"), {} };
        result = *current;
        // Keys are applied one after another to the copy, so a later path sees what an earlier one
        // wrote. A malformed path returns at once, ahead of any sentinel error already recorded.
        for (const auto &[key, value] : write.data) {
            const std::optional<QStringList> path = splitFieldPath(key);
            if (!path)
                return invalid(QStringLiteral("Invalid field path: \"%1\"").arg(key));
            resolver.update(result, *path, value);
        }
        break;
    }
    if (resolver.error)
        return *resolver.error;
    return std::optional<ValueMap>(std::move(result));
}

} // namespace ivra::firebase
