/*
 * Checks how local writes, field paths and queries become Firestore protobuf messages, and how
 * queued writes are read back from them. Expected messages are protobuf text, parsed into the type
 * under test and compared field by field. Reading back is judged by effect: the original and the
 * restored write are applied to the same document and must give the same result. Invalid writes
 * must come back as errors rather than messages.
 */
#include <firebase/cloud/document_wire.h>

#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

namespace v1 = google::firestore::v1;

const DatabaseName kNames(QStringLiteral("demo"));

template <typename Message> Message parsed(const std::string &text)
{
    Message message;
    EXPECT_TRUE(google::protobuf::TextFormat::ParseFromString(text, &message)) << text;
    return message;
}

// The text is parsed as the type of the actual message. Repeated fields compare in order, so the
// sequence of mask paths and transforms in the expected text counts.
template <typename Message> void expectWire(const Message &actual, const std::string &text)
{
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(actual, parsed<Message>(text)))
        << actual.DebugString();
}

} // namespace

TEST(DocumentWire, WritesBecomeUpdatesMasksAndTransforms)
{
    const std::string name = "\"projects/demo/databases/(default)/documents/notes/N1\"";
    struct Case {
        const char *what;
        DocumentWrite write;
        std::string wire;
    };
    // A set has no mask, and since its "meta" holds nothing but the sentinel, no "meta" field is
    // sent at all, just the transform at meta.at. In a merge, "gone" stands in the mask without a
    // value, which tells the service to delete it. An update reads the key "x.y" as a path, so the
    // value is nested as y inside x; its transformed fields "n" and "tags" stay out of the mask.
    const Case cases[] = {
        { "a set replaces and turns a nested sentinel into a transform",
            { DocumentWrite::Kind::Set,
                { { "a", 1 }, { "meta", ValueMap { { "at", FieldValue::serverTimestamp() } } } } },
            "update { name: " + name
                + " fields { key: \"a\" value { integer_value: 1 } } }"
                  " update_transforms { field_path: \"meta.at\" set_to_server_value: REQUEST_TIME }" },
        { "a merge masks every leaf it names, deletes included",
            { DocumentWrite::Kind::Merge,
                { { "b", ValueMap { { "c", 2 } } }, { "gone", FieldValue::deleteField() }, { "odd-key", true } } },
            "update { name: " + name
                + " fields { key: \"b\" value { map_value { fields { key: \"c\" value { integer_value: 2 } } } } }"
                  " fields { key: \"odd-key\" value { boolean_value: true } } }"
                  " update_mask { field_paths: \"b.c\" field_paths: \"gone\" field_paths: \"`odd-key`\" }" },
        { "an update names field paths and needs the document",
            { DocumentWrite::Kind::Update,
                { { "x.y", 1 }, { "z", FieldValue::deleteField() }, { "n", FieldValue::increment(2) },
                    { "tags", FieldValue::arrayUnion({ "t" }) } } },
            "update { name: " + name
                + " fields { key: \"x\" value { map_value { fields { key: \"y\" value { integer_value: 1 } } } } } }"
                  " update_mask { field_paths: \"x.y\" field_paths: \"z\" }"
                  " update_transforms { field_path: \"n\" increment { integer_value: 2 } }"
                  " update_transforms { field_path: \"tags\" append_missing_elements { values { string_value: \"t\" } "
                  "} }"
                  " current_document { exists: true }" },
        { "a delete", { DocumentWrite::Kind::Delete, {} }, "delete: " + name },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const auto wire = toProtoWrite(kNames, QStringLiteral("notes/N1"), c.write);
        ASSERT_TRUE(wire) << wire.error().toString().toStdString();
        expectWire(*wire, c.wire);
    }
}

// A queued write read back after a restart does to a document what the write made then did.
TEST(DocumentWire, QueuedWritesReadBackDoWhatTheyDid)
{
    // The inner "x.y" is one name with a dot in it, not a path. The merge below must change that
    // member to 2, which works only if the name stays quoted on the wire; read as a path it would
    // create y inside x. The update's "deep.er", by contrast, is a path.
    const ValueMap base { { "n", 1 }, { "tags", ValueList { "a" } }, { "odd-key", ValueMap { { "x.y", 1 } } },
        { "keep", true } };
    const DocumentWrite writes[] = {
        { DocumentWrite::Kind::Set,
            { { "a", 1 }, { "meta", ValueMap { { "at", FieldValue::serverTimestamp() }, { "by", "me" } } } } },
        { DocumentWrite::Kind::Merge,
            { { "odd-key", ValueMap { { "x.y", 2 }, { "`q`", FieldValue::deleteField() } } },
                { "n", FieldValue::increment(2.5) }, { "empty", ValueMap {} } } },
        { DocumentWrite::Kind::Update,
            { { "deep.er", 1 }, { "keep", FieldValue::deleteField() }, { "tags", FieldValue::arrayUnion({ "b" }) },
                { "n", FieldValue::increment(1) }, { "whole", ValueMap { { "m", 1 } } } } },
        { DocumentWrite::Kind::Update, { { "tags", FieldValue::arrayRemove({ "a" }) } } },
        { DocumentWrite::Kind::Delete, {} },
    };
    // One fixed time for both applications, so that server timestamps come out equal.
    const Timestamp now { 1'700'000'000'000'000 };
    for (const DocumentWrite &write : writes) {
        const auto wire = toProtoWrite(kNames, QStringLiteral("notes/N1"), write);
        ASSERT_TRUE(wire);
        const std::optional<LocalWrite> back = fromProtoWrite(kNames, *wire);
        ASSERT_TRUE(back) << wire->DebugString();
        EXPECT_EQ(back->path, QStringLiteral("notes/N1"));
        EXPECT_EQ(back->write.kind, write.kind);
        // The restored write may spell its data differently from the original, so apart from path
        // and kind the documents they produce are compared, not the writes.
        const auto expected = applyWrite(base, write, now);
        const auto actual = applyWrite(base, back->write, now);
        ASSERT_TRUE(expected && actual) << wire->DebugString();
        EXPECT_EQ(*actual, *expected) << wire->DebugString();
    }
    // A name from another project gives no write, otherwise its delete would be taken for this
    // database's notes/N1.
    v1::Write foreign;
    foreign.set_delete_("projects/other/databases/(default)/documents/notes/N1");
    EXPECT_FALSE(fromProtoWrite(kNames, foreign));
}

TEST(DocumentWire, FieldPathsSplitAsTheyWereQuoted)
{
    // Dots, dashes, backticks and backslashes inside a name must survive quoting. The last path is
    // a single empty name: it can't be written as empty text, which is refused below.
    const QStringList paths[] = { { "a" }, { "a", "b" }, { "odd-key", "x.y" }, { "back`tick", "s\\lash" }, { "" } };
    for (const QStringList &names : paths)
        EXPECT_EQ(splitProtoFieldPath(protoFieldPath(names)), names) << protoFieldPath(names);
    // No name at all, an empty part in the middle, an empty part at the end, and a quote that
    // never closes.
    for (const char *malformed : { "", "a..b", "a.", "`open" })
        EXPECT_FALSE(splitProtoFieldPath(malformed)) << malformed;
}

TEST(DocumentWire, MisplacedSentinelsAndBadPathsAreRefused)
{
    // A set replaces the document, so it has nothing to delete; a transform needs a field path,
    // which a list element lacks; "a..b" has an empty part; and an increment must be a number.
    const DocumentWrite refused[] = {
        { DocumentWrite::Kind::Set, { { "a", FieldValue::deleteField() } } },
        { DocumentWrite::Kind::Set, { { "list", ValueList { FieldValue::serverTimestamp() } } } },
        { DocumentWrite::Kind::Update, { { "a..b", 1 } } },
        { DocumentWrite::Kind::Merge, { { "n", FieldValue::increment("x") } } },
    };
    for (const DocumentWrite &write : refused) {
        const auto wire = toProtoWrite(kNames, QStringLiteral("notes/N1"), write);
        ASSERT_FALSE(wire);
        EXPECT_EQ(wire.error().code, "invalid-argument");
    }
}

TEST(DocumentWire, QueriesCarryFiltersOrdersLimitAndCursor)
{
    // The last segment of the collection path becomes the collection id and the rest the parent.
    // Equality with null has to travel as the unary IS_NULL, and the two filters are joined by
    // AND. The true beside "rank" means descending. The cursor leaves "before" unset, so results
    // begin just after rank 7, not at it.
    QueryTerms terms;
    terms.collection = QStringLiteral("users/U1/quizzes");
    terms.filters = { { "kind", "quiz" }, { "archived", Value() } };
    terms.orders = { { "rank", true } };
    terms.limit = 2;
    terms.startAfterValues = ValueList { 7 };
    const ProtoQuery query = toProtoQuery(kNames, terms);
    EXPECT_EQ(query.parent, "projects/demo/databases/(default)/documents/users/U1");
    expectWire(query.query,
        "from { collection_id: \"quizzes\" }"
        " where { composite_filter { op: AND"
        "  filters { field_filter { field { field_path: \"kind\" } op: EQUAL value { string_value: \"quiz\" } } }"
        "  filters { unary_filter { op: IS_NULL field { field_path: \"archived\" } } } } }"
        " order_by { field { field_path: \"rank\" } direction: DESCENDING }"
        " start_at { values { integer_value: 7 } }"
        " limit { value: 2 }");

    // With a single segment no document is left over as parent, so the parent is the documents
    // root, without a trailing slash.
    QueryTerms top;
    top.collection = QStringLiteral("quizzes");
    EXPECT_EQ(toProtoQuery(kNames, top).parent, "projects/demo/databases/(default)/documents");
}
