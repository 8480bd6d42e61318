/*
 * Builds a database file in the older layout by plain SQL, lets the store open it, and checks that
 * the documents were converted. The fixture alternates between the store and a direct SQL
 * connection: the store is closed, the file is changed or inspected, and the store is opened
 * again, which is when the upgrade runs. The test then reads, queries and updates the converted
 * documents and finally looks at the version number in the file.
 */
#include "every_kind.h"
#include "store_fixture.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <gtest/gtest.h>

namespace ivra::firebase {
namespace {

// More documents than the upgrade converts per batch.
constexpr int kItems = 300;

class SchemaUpgradeTest : public StoreTest {
protected:
    // Runs fn on a connection of its own to the store's file, with the store closed.
    void withFile(const std::function<void(QSqlQuery &)> &fn)
    {
        // Destroying the store first leaves the file to the connection opened below.
        store.reset();
        {
            // The connection and its query live in an inner block because Qt wants no object to be
            // using a connection when removeDatabase drops it. Both are destroyed at the closing
            // brace, the query first.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "schema-upgrade");
            db.setDatabaseName(m_dir.filePath(QStringLiteral("store.db")));
            ASSERT_TRUE(db.open());
            QSqlQuery query(db);
            fn(query);
        }
        QSqlDatabase::removeDatabase("schema-upgrade");
        // Opening the store again is what converts a file that fn left at version 1, so callers
        // find the upgrade done when this returns.
        reopen();
    }

    // A database as the first schema left it: documents as JSON text, user_version 1.
    void writeFirstSchema()
    {
        // The list ends with BEGIN, so the inserts further down share one transaction until
        // COMMIT. Without it, SQLite would commit each of the 303 rows separately.
        withFile([](QSqlQuery &query) {
            for (const char *sql : {
                     "CREATE TABLE documents (id INTEGER PRIMARY KEY, collection TEXT NOT NULL, doc_id TEXT NOT NULL,"
                     " data BLOB NOT NULL, UNIQUE (collection, doc_id))",
                     "CREATE TABLE query_indexes (id INTEGER PRIMARY KEY, collection TEXT NOT NULL,"
                     " shape TEXT NOT NULL, UNIQUE (collection, shape))",
                     "CREATE TABLE index_entries (index_id INTEGER NOT NULL, eq_key BLOB NOT NULL,"
                     " order_key BLOB NOT NULL, doc INTEGER NOT NULL, PRIMARY KEY (index_id, eq_key, order_key))"
                     " WITHOUT ROWID",
                     "CREATE INDEX index_entries_by_doc ON index_entries (doc)",
                     "PRAGMA user_version = 1",
                     "BEGIN",
                 })
                ASSERT_TRUE(query.exec(sql));
            ASSERT_TRUE(query.prepare("INSERT INTO documents (collection, doc_id, data) VALUES (?, ?, ?)"));
            // Values are bound by position, so they must be added in the order of the question
            // marks: collection, id, data. The one prepared statement serves each call.
            const auto insert = [&query](const QString &collection, const QString &id, const QByteArray &json) {
                query.addBindValue(collection);
                query.addBindValue(id);
                query.addBindValue(json);
                return query.exec();
            };
            ASSERT_TRUE(insert("Quizzes", "Q1", kEveryKindJson));
            ASSERT_TRUE(insert("Quizzes", "Q2", R"({"uid":"A","n":2})"));
            // The text stops after "n":, so it can't be parsed. Its uid is A, like that of Q2, to
            // show that a query for A passes over it.
            ASSERT_TRUE(insert("Quizzes", "damaged", R"({"uid":"A","n":)"));
            // Each item's n equals its number, 0 to 299, so a value of n picks out exactly one
            // item.
            for (int i = 0; i < kItems; ++i)
                ASSERT_TRUE(insert("items", QString::number(i), QByteArray(R"({"n":)") + QByteArray::number(i) + '}'));
            ASSERT_TRUE(query.exec("COMMIT"));
        });
    }
};

TEST_F(SchemaUpgradeTest, AFirstSchemaDatabaseIsConvertedOnOpen)
{
    writeFirstSchema();
    const ValueMap expected = everyKindDocument();
    EXPECT_TRUE(sameKinds(Value(read("Quizzes/Q1")), Value(expected)));
    EXPECT_EQ(read("Quizzes/Q1").keys(), expected.keys());
    const Result<DocumentSnapshot> damaged = await(store->doc("Quizzes/damaged").get());
    // One unreadable document doesn't stop the store from opening or the others from converting;
    // the error shows when that document is read.
    ASSERT_FALSE(damaged.ok());
    EXPECT_EQ(damaged.error().code, "data-loss");

    // Queries index the converted documents; the last batch was converted too.
    const Result<QuerySnapshot> ofA = await(store->collection("Quizzes").where("uid", "A").get());
    ASSERT_TRUE(ofA.ok());
    ASSERT_EQ(ofA->size(), 1);
    EXPECT_EQ(ofA->docs[0].id(), "Q2");
    EXPECT_EQ(await(store->collection("items").count()).value(), kItems);
    // n = 299 belongs to the item inserted last. Finding it by value shows that its content was
    // converted, which the count alone would not.
    const Result<QuerySnapshot> last = await(store->collection("items").where("n", kItems - 1).get());
    ASSERT_TRUE(last.ok());
    EXPECT_EQ(last->size(), 1);

    // Updating a converted document and reading it after a restart checks that the result is
    // stored properly: 2 becomes 3, and sameKinds would reject 3.0.
    ASSERT_TRUE(await(store->doc("Quizzes/Q2").update({ { "n", FieldValue::increment(1) } })).ok());
    reopen();
    EXPECT_TRUE(sameKinds(Value(read("Quizzes/Q2")), Value(ValueMap { { "uid", "A" }, { "n", 3 } })));
    // The version is read straight from the file, with the store closed.
    withFile([](QSqlQuery &query) {
        ASSERT_TRUE(query.exec("PRAGMA user_version"));
        ASSERT_TRUE(query.next());
        EXPECT_EQ(query.value(0).toInt(), 2); // converted once, not on every open
    });
}

} // namespace
} // namespace ivra::firebase
