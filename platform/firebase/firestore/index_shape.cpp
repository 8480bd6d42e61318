/*
 * Turns an index shape into text and back, and builds the byte keys under which a document is
 * filed in that index. entryKeys joins the equality values into one key and the ordered values
 * plus the id into another. The two append methods are public so that the same encoding can be
 * used for a single key part; keys built any other way would not line up with the stored entries.
 */
#include "index_shape.h"

#include "field_path.h"
#include "value_key.h"

#include <nlohmann/json.hpp>

namespace ivra::firebase {

using Json = nlohmann::ordered_json;

QString IndexShape::text() const
{
    Json eq = Json::array();
    for (const QStringList &field : equalities)
        eq.push_back(field.join(u'.').toStdString());
    Json order = Json::array();
    for (const Order &o : orders)
        order.push_back(Json::array({ o.field.join(u'.').toStdString(), o.descending ? "desc" : "asc" }));
    // ordered_json keeps members as inserted, so equal shapes give equal text: equality on a.b,
    // ordered by n descending, is {"eq":["a.b"],"order":[["n","desc"]]}.
    return QString::fromStdString(Json::object({ { "eq", eq }, { "order", order } }).dump());
}

std::optional<IndexShape> IndexShape::fromText(const QString &text)
{
    // With exceptions off, malformed text parses to a discarded value, which fails the is_object()
    // test.
    const Json json = Json::parse(text.toStdString(), nullptr, /*allow_exceptions=*/false);
    if (!json.is_object() || !json.contains("eq") || !json.contains("order") || !json["eq"].is_array()
        || !json["order"].is_array())
        return std::nullopt;
    IndexShape shape;
    for (const Json &field : json["eq"]) {
        const auto path
            = field.is_string() ? splitFieldPath(QString::fromStdString(field.get<std::string>())) : std::nullopt;
        if (!path)
            return std::nullopt;
        shape.equalities.push_back(*path);
    }
    for (const Json &order : json["order"]) {
        if (!order.is_array() || order.size() != 2 || !order[0].is_string())
            return std::nullopt;
        const auto path = splitFieldPath(QString::fromStdString(order[0].get<std::string>()));
        if (!path)
            return std::nullopt;
        // Anything but "desc" in second place reads as ascending.
        shape.orders.push_back({ *path, order[1] == "desc" });
    }
    return shape;
}

std::optional<IndexShape::EntryKeys> IndexShape::entryKeys(const QString &id, const ValueMap &data) const
{
    EntryKeys keys;
    for (const QStringList &field : equalities) {
        const Value *value = findField(data, field);
        if (!value)
            return std::nullopt;
        appendValueKey(keys.equalityKey, *value);
    }
    for (qsizetype i = 0; i < qsizetype(orders.size()); ++i) {
        const Value *value = findField(data, orders[size_t(i)].field);
        if (!value)
            return std::nullopt;
        appendOrderKey(keys.orderKey, i, *value);
    }
    appendIdKey(keys.orderKey, id);
    return keys;
}

void IndexShape::appendOrderKey(QByteArray &key, qsizetype position, const Value &value) const
{
    // The key may already hold earlier parts, so inversion has to start where this one begins.
    const qsizetype start = key.size();
    appendValueKey(key, value);
    if (orders[size_t(position)].descending)
        invertKey(key, start);
}

void IndexShape::appendIdKey(QByteArray &key, const QString &id) const
{
    const qsizetype start = key.size();
    appendValueKey(key, Value(id));
    // Ties follow the last order's direction: with n descending, documents of equal n come by
    // descending id. Without orders the id stays ascending.
    if (!orders.empty() && orders.back().descending)
        invertKey(key, start);
}

} // namespace ivra::firebase
