#include "query_plan.h"

#include "field_path.h"
#include "value_key.h"

namespace ivra::firebase {

namespace {

Error invalidQuery(const QString &message)
{
    return Error { QStringLiteral("invalid-argument"), message, {} };
}

std::optional<Error> setCursor(QueryPlan &plan, const QueryTerms &terms)
{
    const IndexShape &shape = *plan.shape;
    QByteArray key;
    if (terms.startAfterDocument) {
        const DocumentSnapshot &document = *terms.startAfterDocument;
        if (!document.exists)
            return invalidQuery(QStringLiteral("A query cannot start after a missing document"));
        for (qsizetype i = 0; i < qsizetype(shape.orders.size()); ++i) {
            const Value *value = findField(document.data, shape.orders[size_t(i)].field);
            if (!value)
                return invalidQuery(QStringLiteral("The cursor document lacks the ordered field \"%1\"")
                                        .arg(shape.orders[size_t(i)].field.join(u'.')));
            shape.appendOrderKey(key, i, *value);
        }
        shape.appendIdKey(key, document.reference.id());
    } else if (terms.startAfterValues && !terms.startAfterValues->empty()) {
        const ValueList &values = *terms.startAfterValues;
        if (values.size() > shape.orders.size())
            return invalidQuery(QStringLiteral("A cursor has more values than the query has orders"));
        for (qsizetype i = 0; i < qsizetype(values.size()); ++i)
            shape.appendOrderKey(key, i, values[size_t(i)]);
    } else {
        return std::nullopt;
    }
    // Everything equal to the cursor is skipped, so the range starts above all keys it prefixes.
    const std::optional<QByteArray> bound = keySuccessor(key);
    plan.empty = !bound;
    plan.lowerBound = bound.value_or(QByteArray());
    return std::nullopt;
}

} // namespace

Result<QueryPlan> planQuery(const QueryTerms &terms)
{
    if (terms.error)
        return *terms.error;
    QueryPlan plan;
    plan.collection = terms.collection;
    if (terms.limit) {
        if (*terms.limit < 1)
            return invalidQuery(QStringLiteral("A query limit must be at least 1"));
        plan.limit = *terms.limit;
    }

    if (terms.filters.empty() && terms.orders.empty()) {
        if (terms.startAfterValues && !terms.startAfterValues->empty())
            return invalidQuery(QStringLiteral("A cursor has more values than the query has orders"));
        if (terms.startAfterDocument)
            plan.afterId = terms.startAfterDocument->reference.id();
        return plan;
    }

    IndexShape shape;
    std::vector<std::pair<QStringList, const Value *>> filters;
    for (const QueryTerms::Filter &filter : terms.filters) {
        const std::optional<QStringList> path = splitFieldPath(filter.field);
        if (!path)
            return invalidQuery(QStringLiteral("Invalid field path: \"%1\"").arg(filter.field));
        if (filter.equals.isFieldValue())
            return invalidQuery(QStringLiteral("A field value cannot be a filter"));
        filters.emplace_back(*path, &filter.equals);
    }
    std::stable_sort(filters.begin(), filters.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[path, value] : filters) {
        shape.equalities.push_back(path);
        appendValueKey(plan.equalityKey, *value);
    }
    for (const QueryTerms::Order &order : terms.orders) {
        const std::optional<QStringList> path = splitFieldPath(order.field);
        if (!path)
            return invalidQuery(QStringLiteral("Invalid field path: \"%1\"").arg(order.field));
        shape.orders.push_back({ *path, order.descending });
    }
    plan.shape = std::move(shape);
    if (std::optional<Error> error = setCursor(plan, terms))
        return *error;
    return plan;
}

} // namespace ivra::firebase
