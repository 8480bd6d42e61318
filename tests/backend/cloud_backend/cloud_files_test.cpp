/*
 * Stores, reads and deletes files on the emulated storage service, comparing bytes and metadata
 * with what was sent. Small uploads go in one request and large ones in pieces, with
 * CloudStorage::kResumableThreshold as the dividing size. One case stops the storage emulator
 * midway, and the fixture's TearDown() starts it again, since the emulators are shared by the
 * whole process.
 */
#include "cloud_fixture.h"

#include <firebase/cloud/cloud_storage.h>

#include <QCryptographicHash>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>

using namespace ivra;
using namespace ivra::firebase;

namespace {

// What a plain HTTP client (a player, a server) gets from a download URL, with no sign-in.
QByteArray fetchPlainly(const QString &url)
{
    // Its own network manager carries nothing of the app's sign-in, so the URL alone has to grant
    // access. A failed request gives an empty array, which cannot pass for the non-empty file a
    // test expects. The reply is read before `network`, its owner, goes away.
    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(QUrl(url)));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
}

// Gives the same bytes for the same size: 0, 138, 25 and so on, repeating every 251 bytes. A piece
// stored at the wrong offset therefore shows up in a comparison, unless it is off by a multiple of
// 251.
QByteArray bytesOf(qint64 size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (qint64 i = 0; i < size; ++i)
        bytes[i] = char((i * 7919) % 251);
    return bytes;
}

} // namespace

class CloudFilesTest : public CloudBackendTest {
protected:
    void TearDown() override
    {
        // A case that stopped the storage emulator leaves it running again for the next.
        if (m_restartStorage) {
            // startStorage() returns the failure as text, so empty means that it runs again.
            EXPECT_TRUE(s_emulators->startStorage().isEmpty());
        }
        CloudBackendTest::TearDown();
    }
    bool m_restartStorage = false;
};

TEST_F(CloudFilesTest, ChunkUploadDownloadUrlAndDelete)
{
    signUp(freshEmail());
    const QByteArray wav = bytesOf(64 * 1024);
    // The space in "L 1" and the slashes are there on purpose: in the download URL they must
    // appear as %20 and %2F, as the whole path is one segment after /o/.
    const StorageRef ref = Storage::instance().ref(QStringLiteral("lectures/L 1/audio/chunk_000001.wav"));
    SettableMetadata settable { QStringLiteral("audio/wav"),
        { { QStringLiteral("chunkIndex"), QStringLiteral("1") } } };
    const auto stored = await(ref.putData(wav, settable).result());
    ASSERT_TRUE(stored) << stored.error().toString().toStdString();
    ASSERT_TRUE(stored->metadata);
    EXPECT_EQ(stored->metadata->fullPath, "lectures/L 1/audio/chunk_000001.wav");
    EXPECT_EQ(stored->metadata->name, "chunk_000001.wav");
    EXPECT_EQ(stored->metadata->contentType, "audio/wav");
    EXPECT_EQ(stored->metadata->customMetadata.value("chunkIndex"), "1");
    EXPECT_EQ(stored->metadata->size, wav.size());
    // The service gives the hash as Base64 of the 16 raw bytes, not as hex digits.
    EXPECT_EQ(stored->metadata->md5Hash, QCryptographicHash::hash(wav, QCryptographicHash::Md5).toBase64());

    const auto url = await(ref.getDownloadURL());
    ASSERT_TRUE(url);
    EXPECT_TRUE(url->contains("/o/lectures%2FL%201%2Faudio%2Fchunk_000001.wav?alt=media&token=")) << url->toStdString();
    EXPECT_EQ(fetchPlainly(*url), wav);
    EXPECT_EQ(*await(ref.getData()), wav);
    // The file has 65,536 bytes, so a limit of 100 must give an error and not the first 100 bytes.
    EXPECT_EQ(await(ref.getData(100)).error().code, "out-of-range");

    ASSERT_TRUE(await(ref.deleteObject()));
    EXPECT_EQ(await(ref.getMetadata()).error().code, "object-not-found");
    // Deleting twice is reported as a failure and does not pass silently.
    EXPECT_EQ(await(ref.deleteObject()).error().code, "object-not-found");
}

TEST_F(CloudFilesTest, LargeUploadsGoInResumablePieces)
{
    signUp(freshEmail());
    const QByteArray recording = bytesOf(CloudStorage::kResumableThreshold + 3 * 1024 * 1024);
    const StorageRef ref = Storage::instance().ref(QStringLiteral("lectures/L2/recording.wav"));
    const UploadTask task = ref.putData(recording, { QStringLiteral("audio/wav"), {} });
    QList<qint64> progress;
    auto listening = task.snapshotEvents().listen([&](const TaskSnapshot &s) { progress.append(s.bytesTransferred); });
    const auto stored = await(task.result());
    ASSERT_TRUE(stored) << stored.error().toString().toStdString();
    // More than two snapshots show that progress was reported along the way, not just at the start
    // and the end. Equal neighbours are allowed, but the count may never go back.
    EXPECT_GT(progress.size(), 2);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.last(), recording.size());
    EXPECT_EQ(stored->metadata->contentType, "audio/wav");
    // The limit is exactly the file's size, so it must be inclusive. It is passed because the
    // recording is large.
    EXPECT_EQ(*await(ref.getData(recording.size())), recording);
}

TEST_F(CloudFilesTest, RefusalsAndAStoppedServiceAreFailures)
{
    // Nobody signed in: the rules refuse.
    const StorageRef ref = Storage::instance().ref(QStringLiteral("lectures/L3/audio/chunk_000002.wav"));
    EXPECT_EQ(await(ref.putData(bytesOf(10)).result()).error().code, "unauthorized");

    // The service goes away in the middle of a resumable upload: the upload fails as unavailable
    // and nothing half-written is reported as stored.
    signUp(freshEmail());
    // Set before the emulator is stopped, so that a failed ASSERT further down, which leaves the
    // test at once, still gets it restarted.
    m_restartStorage = true;
    const UploadTask task = ref.putData(bytesOf(CloudStorage::kResumableThreshold + 2 * 1024 * 1024));
    auto stopping = task.snapshotEvents().listen([](const TaskSnapshot &s) {
        if (s.state == TaskState::running)
            s_emulators->stopStorage();
    });
    const auto result = await(task.result());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().code, "unavailable");
    EXPECT_EQ(task.snapshot().state, TaskState::error);
    EXPECT_EQ(await(ref.getDownloadURL()).error().code, "unavailable");
}
