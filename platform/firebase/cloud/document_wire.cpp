/*
 * Translates document writes and queries into Firestore's protobuf messages, and writes back
 * again. toProtoWrite gives its data to a WriteBuilder, which spreads it over the fields, the
 * update mask and the transforms of one message; fromProtoWrite gathers the three into one map
 * again. Field paths travel in a quoted syntax that protoFieldPath writes and splitProtoFieldPath
 * reads. The builder notes an error and may keep walking, so its message counts only once the
 * error has been checked.
 */
#include "document_wire.h"

#include "document_values.h"

#include <firebase/firestore/field_path.h>

#include <QRegularExpression>

namespace ivra::firebase {

namespace v1 = google::firestore::v1;

namespace {

Error invalid(const QString &message)
{
    return Error { QStringLiteral("invalid-argument"), message, {} };
}

// Takes the sentinels out of a map to store: what remains is the fields, the sentinels become
// transforms and (for merges) every leaf a mask entry.
class WriteBuilder {
public:
    // Keeps a reference to the write, which must outlive the builder, but its own copy of the
    // root.
    WriteBuilder(const DatabaseName &names, v1::Write &out)
        : m_root(names.documentsRoot())
        , m_out(out)
    {
    }

    // Set by the first failure. Whoever drives the builder must look at it after the last add,
    // because the message may be half filled by then.
    std::optional<Error> error;

    // Fills `fields` from `data` at `path`; sentinels are allowed only where `allowDelete` says.
    void addMap(google::protobuf::Map<std::string, v1::Value> &fields, const ValueMap &data, QStringList path,
        bool collectMask, bool allowDelete)
    {
        // A value goes one of three ways: a sentinel to addSentinel, a non-empty map down one
        // level, anything else into the fields as a leaf. An empty map counts as a leaf, otherwise
        // it would vanish. With collectMask, {a: {b: 1, c: {}}} puts a.b and a.c in the mask, but
        // not a itself, so a merge leaves the other members of a alone.
        for (const auto &[key, value] : data) {
            QStringList here = path;
            here.push_back(key);
            if (value.isFieldValue()) {
                addSentinel(here, value.toFieldValue(), collectMask, allowDelete);
            } else if (value.isMap() && !value.toMap().isEmpty()) {
                v1::Value nested;
                nested.mutable_map_value();
                // The nested fields gather aside while mask entries and transforms go straight to
                // the write. So {a: {b: serverTimestamp}} leaves nested empty and yields just a
                // transform on a.b.
                addMap(*nested.mutable_map_value()->mutable_fields(), value.toMap(), here, collectMask, allowDelete);
                // A map holding only sentinels is no field of its own.
                if (!nested.map_value().fields().empty())
                    fields[key.toStdString()] = std::move(nested);
            } else {
                // The return ends this level only and the levels above go on. What they still add
                // does not matter, because toProtoWrite drops the message once an error is set.
                if (!checkList(value))
                    return;
                fields[key.toStdString()] = toProtoValue(value, m_root);
                if (collectMask)
                    m_out.mutable_update_mask()->add_field_paths(protoFieldPath(here));
            }
        }
    }

    // One field path of an update: the value goes to its place in `fields`, the path to the mask.
    void addPath(google::protobuf::Map<std::string, v1::Value> &fields, const QStringList &path, const Value &value)
    {
        // An update names the field itself, so a delete is allowed here and its path goes into the
        // mask.
        if (value.isFieldValue()) {
            addSentinel(path, value.toFieldValue(), true, true);
            return;
        }
        if (!checkList(value))
            return;
        google::protobuf::Map<std::string, v1::Value> *level = &fields;
        // Walks every name but the last, making maps on the way; the path must hold at least one
        // name. For a.b.c it stops inside a.b, where c is then set. A step that already is a map
        // is kept, so the paths a.b and a.c of one update end up side by side in the same a.
        for (qsizetype i = 0; i + 1 < path.size(); ++i) {
            v1::Value &step = (*level)[path[i].toStdString()];
            level = step.mutable_map_value()->mutable_fields();
        }
        v1::Value &field = (*level)[path.back().toStdString()];
        if (value.isMap()) {
            // Replaced whole, its sentinels applied inside it as in a fresh document.
            field.mutable_map_value();
            addMap(*field.mutable_map_value()->mutable_fields(), value.toMap(), path, false, false);
        } else {
            field = toProtoValue(value, m_root);
        }
        // Only the whole path enters the mask, not the leaves below it, so a map given here
        // replaces the stored one instead of merging into it.
        m_out.mutable_update_mask()->add_field_paths(protoFieldPath(path));
    }

private:
    void addSentinel(const QStringList &path, const FieldValue &fieldValue, bool collectMask, bool allowDelete)
    {
        const std::string fieldPath = protoFieldPath(path);
        if (fieldValue.kind == FieldValue::Kind::Delete) {
            if (!allowDelete)
                fail(QStringLiteral("deleteField() can only be used with update() and set() with merge"));
            else if (collectMask)
                m_out.mutable_update_mask()->add_field_paths(fieldPath); // in the mask, absent from the fields
            return;
        }
        // A transformed field gets no mask entry and no value in the fields; its path stands in
        // the transform alone. The service applies the transforms after the update part of the
        // same write.
        v1::DocumentTransform::FieldTransform *transform = m_out.add_update_transforms();
        transform->set_field_path(fieldPath);
        switch (fieldValue.kind) {
        case FieldValue::Kind::ServerTimestamp:
            transform->set_set_to_server_value(v1::DocumentTransform::FieldTransform::REQUEST_TIME);
            break;
        case FieldValue::Kind::Increment: {
            // Without an operand this is a null Value, which fails the number check below; front()
            // on an empty list would be undefined.
            const Value by = fieldValue.operands.empty() ? Value() : fieldValue.operands.front();
            if (!by.isNumber())
                fail(QStringLiteral("increment() needs a number"));
            *transform->mutable_increment() = toProtoValue(by, m_root);
            break;
        }
        case FieldValue::Kind::ArrayUnion:
        case FieldValue::Kind::ArrayRemove: {
            // Choosing the union or the removal here sets the transform's type even if there are
            // no operands to add.
            auto *values = fieldValue.kind == FieldValue::Kind::ArrayUnion
                ? transform->mutable_append_missing_elements()
                : transform->mutable_remove_all_from_array();
            // Operands are list elements in effect, so a sentinel among them is refused like one
            // inside a stored list.
            for (const Value &element : fieldValue.operands) {
                if (!checkList(element))
                    return;
                *values->add_values() = toProtoValue(element, m_root);
            }
            break;
        }
        // Deletes returned before the switch, so this case is not reached.
        case FieldValue::Kind::Delete:
            break;
        }
    }

    // Sentinels never go inside lists.
    bool checkList(const Value &value)
    {
        if (value.isFieldValue()) {
            fail(QStringLiteral("Field values cannot be used inside arrays"));
            return false;
        }
        for (const Value &element : value.toList())
            if (!checkList(element))
                return false;
        for (const auto &[key, member] : value.toMap())
            if (!checkList(member))
                return false;
        return true;
    }

    void fail(const QString &message)
    {
        // The first message is kept. Later ones come from a walk that has already failed.
        if (!error)
            error = invalid(message);
    }

    QString m_root;
    v1::Write &m_out;
};

} // namespace

// The root is built from m_database, so that member must stay declared before m_root: members are
// initialised in the order of their declaration. For "p1" the two are
// "projects/p1/databases/(default)" and the same with "/documents".
DatabaseName::DatabaseName(const QString &projectId)
    : m_database(QStringLiteral("projects/%1/databases/(default)").arg(projectId))
    , m_root(m_database + QStringLiteral("/documents"))
{
}

// Expects a path relative to the root, without a leading slash, such as "rooms/r1". pathOf undoes
// it.
std::string DatabaseName::documentName(const QString &path) const
{
    return (m_root + u'/' + path).toStdString();
}

QString DatabaseName::pathOf(const std::string &name) const
{
    const QString full = QString::fromStdString(name);
    // With the slash in the prefix the bare root name gives an empty path as well, which
    // fromProtoWrite treats like a document of another database.
    const QString prefix = m_root + u'/';
    return full.startsWith(prefix) ? full.mid(prefix.size()) : QString();
}

std::string protoFieldPath(const QStringList &names)
{
    // Names that match go out bare. "1st", "b.c" and the empty name do not match and are quoted,
    // so a dot within a name is not read as a separator.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z_0-9]*$"));
    QStringList quoted;
    quoted.reserve(names.size());
    for (const QString &name : names) {
        if (plain.match(name).hasMatch()) {
            quoted.push_back(name);
        } else {
            QString escaped = name;
            // Backslashes must be doubled first. In the other order the backslash just put before
            // a backtick would be doubled too, and the backtick would close the name early.
            escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'`', QStringLiteral("\\`"));
            quoted.push_back(u'`' + escaped + u'`');
        }
    }
    return quoted.join(u'.').toStdString();
}

std::optional<QStringList> splitProtoFieldPath(const std::string &path)
{
    const QString text = QString::fromStdString(path);
    QStringList names;
    QString name;
    bool quoted = false;
    // Tells an empty name in quotes from a missing one: a.`` reads as "a" and "", while "a." is
    // malformed.
    bool wasQuoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Within quotes a backslash makes the next character plain text, so an escaped backtick
        // does not close the name. A backslash at the very end has nothing to escape; it is kept
        // as text, and the path then fails for its open quote.
        if (quoted && c == u'\\' && i + 1 < text.size()) {
            name += text[++i];
        } else if (c == u'`') {
            quoted = !quoted;
            wasQuoted = true;
        } else if (c == u'.' && !quoted) {
            if (name.isEmpty() && !wasQuoted)
                return std::nullopt;
            // Hands the finished name over and leaves name empty for the next one.
            names.push_back(std::exchange(name, {}));
            wasQuoted = false;
        } else {
            name += c;
        }
    }
    // No dot follows the last name, so it is checked here. This also turns down an empty path, so
    // a result holds at least one name, which putAt relies on.
    if (quoted || (name.isEmpty() && !wasQuoted))
        return std::nullopt;
    names.push_back(name);
    return names;
}

namespace {

// The value at a path of the service's fields; null when a step is missing.
const v1::Value *protoFieldAt(const google::protobuf::Map<std::string, v1::Value> &fields, const QStringList &path)
{
    const google::protobuf::Map<std::string, v1::Value> *level = &fields;
    // Every name before the last must lead to a map; the last may hold a value of any type.
    for (qsizetype i = 0; i < path.size(); ++i) {
        const auto it = level->find(path[i].toStdString());
        if (it == level->end())
            return nullptr;
        if (i + 1 == path.size())
            return &it->second;
        if (!it->second.has_map_value())
            return nullptr;
        level = &it->second.map_value().fields();
    }
    // Reached only for an empty path.
    return nullptr;
}

// Puts value at the path of nested maps, making the maps on the way.
void putAt(ValueMap &map, const QStringList &path, qsizetype from, Value value)
{
    // Recurses to the end of the path and rebuilds the maps on the way back up: the inner map is
    // copied out, extended and inserted again under its key. Putting a.c after a.b thus keeps b.
    // The index from must lie inside path.
    const QString &key = path[from];
    if (from + 1 == path.size()) {
        map.insert(key, std::move(value));
        return;
    }
    const Value *held = map.find(key);
    // A held value that is not a map gives way to a new map, since the path needs to go through
    // it.
    ValueMap inner = held && held->isMap() ? held->toMap() : ValueMap();
    putAt(inner, path, from + 1, std::move(value));
    map.insert(key, Value(std::move(inner)));
}

// The reverse of addSentinel for the kinds that become transforms. Deletes do not appear here;
// fromProtoWrite finds them in the mask.
Value sentinelOf(const v1::DocumentTransform::FieldTransform &transform, const QString &root)
{
    auto elements = [&](const v1::ArrayValue &values) {
        ValueList list;
        for (const v1::Value &value : values.values())
            list.push_back(fromProtoValue(value, root));
        return list;
    };
    switch (transform.transform_type_case()) {
    case v1::DocumentTransform::FieldTransform::kIncrement:
        return FieldValue::increment(fromProtoValue(transform.increment(), root));
    case v1::DocumentTransform::FieldTransform::kAppendMissingElements:
        return FieldValue::arrayUnion(elements(transform.append_missing_elements()));
    case v1::DocumentTransform::FieldTransform::kRemoveAllFromArray:
        return FieldValue::arrayRemove(elements(transform.remove_all_from_array()));
    // The request time is the one other transform that addSentinel writes.
    default:
        return FieldValue::serverTimestamp();
    }
}

} // namespace

std::optional<LocalWrite> fromProtoWrite(const DatabaseName &names, const v1::Write &write)
{
    const QString &root = names.documentsRoot();
    LocalWrite out;
    // A delete carries just the document's name, so there are no fields, mask or transforms to
    // read.
    if (write.has_delete_()) {
        out.path = names.pathOf(write.delete_());
        out.write.kind = DocumentWrite::Kind::Delete;
        return out.path.isEmpty() ? std::nullopt : std::optional(out);
    }
    out.path = names.pathOf(write.update().name());
    if (out.path.isEmpty())
        return std::nullopt;
    const auto &fields = write.update().fields();
    // The presence of the mask decides, not its size: toProtoWrite creates one for a merge or an
    // update even if it stays empty, and none for a set.
    if (!write.has_update_mask()) {
        out.write.kind = DocumentWrite::Kind::Set;
        out.write.data = fromProtoFields(fields, root);
    } else {
        // A merge names every leaf; an update every path, and needs the document to exist.
        const bool update = write.current_document().exists();
        // The kind also decides the shape of the data. Mask entry a.b becomes the key "a.b" for an
        // update and {a: {b: ...}} for a merge.
        out.write.kind = update ? DocumentWrite::Kind::Update : DocumentWrite::Kind::Merge;
        for (const std::string &fieldPath : write.update_mask().field_paths()) {
            const std::optional<QStringList> path = splitProtoFieldPath(fieldPath);
            if (!path)
                return std::nullopt;
            // A path in the mask without a value in the fields is how addSentinel stores
            // deleteField(), so a null pointer here turns back into that sentinel.
            const v1::Value *value = protoFieldAt(fields, *path);
            Value local = value ? fromProtoValue(*value, root) : Value(FieldValue::deleteField());
            if (update)
                out.write.data.insert(path->join(u'.'), std::move(local));
            else
                putAt(out.write.data, *path, 0, std::move(local));
        }
    }
    // Transforms come after the fields because they extend maps already there. A set of {a: {b: 1,
    // c: serverTimestamp}} is stored as the field a: {b: 1} and a transform on a.c, and putAt now
    // adds c beside b. Done earlier, the assignment of the set's data would wipe them out.
    for (const auto &transform : write.update_transforms()) {
        const std::optional<QStringList> path = splitProtoFieldPath(transform.field_path());
        if (!path)
            return std::nullopt;
        if (out.write.kind == DocumentWrite::Kind::Update)
            out.write.data.insert(path->join(u'.'), sentinelOf(transform, root));
        else
            putAt(out.write.data, *path, 0, sentinelOf(transform, root));
    }
    return out;
}

Result<v1::Write> toProtoWrite(const DatabaseName &names, const QString &path, const DocumentWrite &write)
{
    v1::Write out;
    if (write.kind == DocumentWrite::Kind::Delete) {
        out.set_delete_(names.documentName(path));
        return out;
    }
    // Selects the update form of the write even if no field follows. The pointer leads into out,
    // which the builder fills at the same time.
    v1::Document *document = out.mutable_update();
    document->set_name(names.documentName(path));
    WriteBuilder builder(names, out);
    switch (write.kind) {
    case DocumentWrite::Kind::Set:
        // No mask, so the document is replaced whole; deleteField() would have nothing to act on
        // and is refused.
        builder.addMap(*document->mutable_fields(), write.data, {}, false, false);
        break;
    case DocumentWrite::Kind::Merge:
        out.mutable_update_mask(); // present even when empty: a merge of nothing changes nothing
        builder.addMap(*document->mutable_fields(), write.data, {}, true, true);
        break;
    case DocumentWrite::Kind::Update:
        out.mutable_update_mask();
        // Makes the service turn the write down when the document is missing. fromProtoWrite also
        // reads this flag to tell an update from a merge.
        out.mutable_current_document()->set_exists(true);
        for (const auto &[key, value] : write.data) {
            const std::optional<QStringList> fieldPath = splitFieldPath(key);
            // A malformed key ends the translation at once, and the paths added so far go with the
            // local message.
            if (!fieldPath)
                return invalid(QStringLiteral("Invalid field path: \"%1\"").arg(key));
            builder.addPath(*document->mutable_fields(), *fieldPath, value);
        }
        break;
    case DocumentWrite::Kind::Delete:
        break;
    }
    // Checked once the whole walk is over, so a partly filled message never reaches the caller.
    if (builder.error)
        return *builder.error;
    return out;
}

ProtoQuery toProtoQuery(const DatabaseName &names, const QueryTerms &terms)
{
    ProtoQuery out;
    // Splits the collection path at its last slash: "rooms/r1/messages" has the parent rooms/r1
    // under the root and the id "messages". For "rooms" slash is -1, so the parent is the root
    // itself and mid(0) takes the whole text as the id.
    const qsizetype slash = terms.collection.lastIndexOf(u'/');
    out.parent = (slash < 0 ? names.documentsRoot() : names.documentsRoot() + u'/' + terms.collection.left(slash))
                     .toStdString();
    v1::StructuredQuery &query = out.query;
    query.add_from()->set_collection_id(terms.collection.mid(slash + 1).toStdString());

    // A field that does not split as a path is taken as one single name, and protoFieldPath quotes
    // it where needed.
    auto fieldPathOf
        = [](const QString &field) { return protoFieldPath(splitFieldPath(field).value_or(QStringList { field })); };
    auto fillFilter = [&](v1::StructuredQuery::Filter &filter, const QueryTerms::Filter &term) {
        // Equality with null goes out as the unary IS_NULL test, which takes no value.
        if (term.equals.isNull()) {
            auto *unary = filter.mutable_unary_filter();
            unary->set_op(v1::StructuredQuery::UnaryFilter::IS_NULL);
            unary->mutable_field()->set_field_path(fieldPathOf(term.field));
            return;
        }
        auto *field = filter.mutable_field_filter();
        field->mutable_field()->set_field_path(fieldPathOf(term.field));
        field->set_op(v1::StructuredQuery::FieldFilter::EQUAL);
        *field->mutable_value() = toProtoValue(term.equals, names.documentsRoot());
    };
    // One filter stands by itself and several are joined with AND. With none, where must stay
    // untouched, since asking for it would create an empty filter.
    if (terms.filters.size() == 1) {
        fillFilter(*query.mutable_where(), terms.filters.front());
    } else if (terms.filters.size() > 1) {
        auto *composite = query.mutable_where()->mutable_composite_filter();
        composite->set_op(v1::StructuredQuery::CompositeFilter::AND);
        for (const QueryTerms::Filter &term : terms.filters)
            fillFilter(*composite->add_filters(), term);
    }
    for (const QueryTerms::Order &term : terms.orders) {
        auto *order = query.add_order_by();
        order->mutable_field()->set_field_path(fieldPathOf(term.field));
        order->set_direction(term.descending ? v1::StructuredQuery::DESCENDING : v1::StructuredQuery::ASCENDING);
    }
    if (terms.startAfterValues || terms.startAfterDocument) {
        v1::Cursor *cursor = query.mutable_start_at();
        // Not before means just after: results that match the cursor exactly are left out.
        cursor->set_before(false);
        // Given values win if a document is set as well.
        if (terms.startAfterValues) {
            for (const Value &value : *terms.startAfterValues)
                *cursor->add_values() = toProtoValue(value, names.documentsRoot());
        } else {
            // After a document: its ordered values, then its name, which orders the ties.
            const DocumentSnapshot &after = *terms.startAfterDocument;
            // Cursor values pair up with the orders by position, so a field the document lacks
            // still adds a null; skipping it would shift the later ones. Ordered by score, after
            // rooms/a with score 5, the cursor holds 5 and then the name of rooms/a.
            for (const QueryTerms::Order &term : terms.orders) {
                const Value *value = findField(after.data, splitFieldPath(term.field).value_or(QStringList()));
                *cursor->add_values() = toProtoValue(value ? *value : Value(), names.documentsRoot());
            }
            // The cursor's last value needs an order to pair with, so the name is added as one. It
            // follows the direction of the last order, or ascends when there is none.
            auto *byName = query.add_order_by();
            byName->mutable_field()->set_field_path("__name__");
            byName->set_direction(!terms.orders.empty() && terms.orders.back().descending
                    ? v1::StructuredQuery::DESCENDING
                    : v1::StructuredQuery::ASCENDING);
            cursor->add_values()->set_reference_value(names.documentName(after.reference.path()));
        }
    }
    if (terms.limit)
        query.mutable_limit()->set_value(int(*terms.limit));
    return out;
}

} // namespace ivra::firebase
