/*
 * Checks EmbeddedStorage, which keeps objects as files below the project folder: bytes and
 * metadata come back as they were put, object names are cleaned or refused, and uploads report
 * their progress. Operations start from a StorageRef and are awaited; a failure arrives as an
 * error code in the result.
 */
#include "services_fixture.h"

#include <firebase/embedded/embedded_storage.h>
#include <firebase/object_name.h>

#include <QDir>
#include <QFile>
#include <QUrl>

using namespace ivra;
using namespace ivra::firebase;

namespace {

class StorageTest : public ServicesTest {
protected:
    // Built together with the fixture object, before SetUp runs. dataDir() already works then,
    // because the base class has made its temporary folder.
    EmbeddedStorage storage { dataDir(), QStringLiteral("ivraai-local.appspot.com") };
};

TEST_F(StorageTest, PutThenReadBackWithMetadata)
{
    // The first byte is not ASCII, so a store that passed the data through text could change it.
    // The escape ends before P, which is no hex digit.
    const QByteArray png = QByteArrayLiteral("\x89PNG fake image bytes");
    const StorageRef ref = storage.ref("users/U1/uploads/photo.png");
    const SettableMetadata settable { "image/png", { { "owner", "U1" }, { "kind", "photo" } } };
    const auto done = await(ref.putData(png, settable).result());
    ASSERT_TRUE(done.ok()) << done.error().toString().toStdString();
    EXPECT_EQ(done->state, TaskState::success);
    EXPECT_EQ(done->bytesTransferred, png.size());

    const auto metadata = await(ref.getMetadata());
    ASSERT_TRUE(metadata.ok());
    EXPECT_EQ(metadata->contentType, "image/png");
    EXPECT_EQ(metadata->customMetadata, settable.customMetadata);
    EXPECT_EQ(metadata->size, png.size());
    EXPECT_EQ(metadata->fullPath, "users/U1/uploads/photo.png");
    EXPECT_EQ(metadata->name, "photo.png");
    EXPECT_EQ(*metadata, done->metadata);
    EXPECT_EQ(*await(ref.getData()), png);

    const QUrl url(*await(ref.getDownloadURL()));
    EXPECT_EQ(url.scheme(), "file");
    // The slash at the end matters: without it a neighbour such as "storage2" would pass as well.
    EXPECT_TRUE(url.toLocalFile().startsWith(QDir(dataDir()).absoluteFilePath("storage") + '/'));
    QFile stored(url.toLocalFile());
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    EXPECT_EQ(stored.readAll(), png);

    // Without a content type none is recorded.
    ASSERT_TRUE(await(storage.ref("notes/plain").putData("x").result()).ok());
    EXPECT_EQ(await(storage.ref("notes/plain").getMetadata())->contentType, "");
}

TEST_F(StorageTest, ObjectNamesAreNormalisedOrRefused)
{
    // Empty and "." segments are dropped. An expected "" stands for a refusal: a name that climbs
    // out of the root, one written with backslashes, one with a NUL character, or one with nothing
    // left after cleaning.
    const std::pair<QString, QString> cases[] = {
        { "a//b/", "a/b" },
        { "/users/./x.png", "users/x.png" },
        { "../x", "" },
        { "a/../../x", "" },
        { "a\\..\\x", "" },
        { QString("a") + QChar(0) + "b", "" },
        { "//", "" },
    };
    for (const auto &[input, expected] : cases) {
        const auto name = normalizeObjectName(input);
        EXPECT_EQ(name ? *name : QString(), expected) << input.toStdString();
        if (!name) {
            EXPECT_EQ(name.error().code, "invalid-argument");
        }
    }
    // A refused name fails every operation and writes nothing.
    const StorageRef escaping = storage.ref("../outside.txt");
    // ref() itself reports nothing about the bad name; the error comes with the awaited operation.
    EXPECT_EQ(await(escaping.putData("x").result()).error().code, "invalid-argument");
    EXPECT_EQ(await(escaping.getDownloadURL()).error().code, "invalid-argument");
    EXPECT_FALSE(QFile::exists(path("outside.txt")));
}

TEST_F(StorageTest, LargeUploadReportsProgressAndReadsAreBounded)
{
    const QByteArray audio(1024 * 1024, 'a');
    const UploadTask task = storage.ref("lectures/L1/audio/chunk_000001.wav").putData(audio, { "audio/wav", {} });
    std::vector<TaskSnapshot> events;
    bool closed = false;
    // The listener is attached before anything is awaited, so the event loop has no turn between
    // the start of the upload and the listening.
    Subscription sub
        = task.snapshotEvents().listen([&](const TaskSnapshot &s) { events.push_back(s); }, {}, [&] { closed = true; });
    ASSERT_TRUE(await(task.result()).ok());
    // The result can be ready while events are still queued; this delivers them before they are
    // counted.
    runPosted();
    // Two running events and the final one are the least that lets the loop compare progress once,
    // at i = 1.
    ASSERT_GE(events.size(), 3u);
    for (size_t i = 0; i + 1 < events.size(); ++i) {
        EXPECT_EQ(events[i].state, TaskState::running);
        EXPECT_EQ(events[i].totalBytes, audio.size());
        if (i > 0) {
            EXPECT_GT(events[i].bytesTransferred, events[i - 1].bytesTransferred);
        }
    }
    EXPECT_EQ(events.back().state, TaskState::success);
    EXPECT_EQ(events.back().bytesTransferred, audio.size());
    EXPECT_TRUE(closed);

    const StorageRef ref = storage.ref("lectures/L1/audio/chunk_000001.wav");
    // An object of 1 MiB against a limit of 1024 bytes is an error, not a shortened read.
    EXPECT_EQ(await(ref.getData(1024)).error().code, "out-of-range");
    EXPECT_EQ(await(storage.ref("lectures/L1/missing.wav").getDownloadURL()).error().code, "object-not-found");
    EXPECT_EQ(await(storage.ref("lectures/L1/missing.wav").getData()).error().code, "object-not-found");
}

} // namespace
