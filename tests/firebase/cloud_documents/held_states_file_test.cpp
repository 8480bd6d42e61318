#include <firebase/cloud/held_states_file.h>

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::firebase;

namespace {

const QString kHeldRoot = QStringLiteral("projects/p/databases/(default)/documents");

QStringList keysOf(const HeldStatesFile::Contents &contents)
{
    QStringList keys;
    for (const auto &[path, data] : contents.documents)
        keys << path;
    for (const auto &[key, rows] : contents.queries)
        keys << QString::fromStdString(key);
    return keys;
}

} // namespace

// What a start reads back: the user's own states, as they were kept, within the budgets.
TEST(HeldStatesFile, AStartReadsTheUsersStatesBackWithinTheBudgets)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("cloud_cache.sqlite"));
    const ValueMap note { { "title", "Cells" }, { "owner", DocumentReference { QStringLiteral("users/u1") } } };
    {
        HeldStatesFile file(path, kHeldRoot, 2, 4);
        file.keepDocument(QStringLiteral("u1"), QStringLiteral("notes/old"), ValueMap { { "n", 1 } });
        file.keepDocument(QStringLiteral("u1"), QStringLiteral("notes/a"), note);
        file.keepDocument(QStringLiteral("u1"), QStringLiteral("notes/gone"), std::nullopt);
        file.keepDocument(QStringLiteral("u2"), QStringLiteral("notes/theirs"), note);
        // Results cost their rows and one more: the older of these two goes.
        file.keepQuery(QStringLiteral("u1"), "q1", { { QStringLiteral("notes/a"), note, false } });
        file.keepQuery(QStringLiteral("u1"), "q2",
            { { QStringLiteral("notes/b"), {}, false }, { QStringLiteral("notes/a"), note, false } });
    }
    HeldStatesFile file(path, kHeldRoot, 2, 4);
    const Result<HeldStatesFile::Contents> read = file.read(QStringLiteral("u1")).result();
    ASSERT_TRUE(read) << read.error().toString().toStdString();
    EXPECT_EQ(keysOf(*read), (QStringList { "notes/a", "notes/gone", "q2" }));
    EXPECT_EQ(read->documents[0].second, std::optional(note));
    EXPECT_EQ(read->documents[1].second, std::nullopt);
    const std::vector<QueryRow> &rows = read->queries[0].second;
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0].path, QStringLiteral("notes/a"));
    EXPECT_EQ(rows[0].data, note);
    EXPECT_EQ(rows[1].path, QStringLiteral("notes/b"));

    // Forgotten: nothing of u1 comes back, not even what is kept after; u2 keeps theirs.
    ASSERT_TRUE(file.forget(QStringLiteral("u1")).result());
    file.keepDocument(QStringLiteral("u1"), QStringLiteral("notes/late"), note);
    EXPECT_TRUE(keysOf(*file.read(QStringLiteral("u1")).result()).isEmpty());
    EXPECT_EQ(keysOf(*file.read(QStringLiteral("u2")).result()), QStringList { "notes/theirs" });

    // Signed in again (the start of a sign-in reads the file): u1's states are kept once more.
    file.keepDocument(QStringLiteral("u1"), QStringLiteral("notes/again"), note);
    EXPECT_EQ(keysOf(*file.read(QStringLiteral("u1")).result()), QStringList { "notes/again" });
}
