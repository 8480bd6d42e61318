/*
 * Checks gapless playlist playback from the file upwards: finding the sound data in a WAV file,
 * feeding the samples of successive items as one stream, and moving through a playlist on virtual
 * time. The helper writes small WAV files whose sample values are a running count, so a test can
 * tell from the value read which file and position it came from. The layout read from a file is
 * what the feed needs to start or append an item, so the layout tests come first.
 */
#include <media/fake_playlist_player.h>
#include <media/pcm_feed.h>
#include <media/wav_file.h>

#include <core/clock.h>

#include <QBuffer>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

using namespace ivra;
using namespace ivra::media;

namespace {

// A 16 kHz mono 16-bit WAV whose samples count up from `first`, so a byte tells where it came from.
QString writeWav(const QTemporaryDir &dir, const QString &name, int samples, qint16 first, quint32 declared = ~0u)
{
    QByteArray data;
    for (int i = 0; i < samples; ++i) {
        char bytes[2];
        qToLittleEndian<qint16>(qint16(first + i), bytes);
        data.append(bytes, 2);
    }
    // The four dots fill the place of the RIFF size, which holds no real length here.
    QByteArray head("RIFF....WAVEfmt ");
    auto put32 = [&](quint32 v) {
        char b[4];
        qToLittleEndian(v, b);
        head.append(b, 4);
    };
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian(v, b);
        head.append(b, 2);
    };
    // A 16-byte format chunk: PCM, one channel, 16000 samples a second, 16000 * 2 = 32000 bytes a
    // second, 2 bytes per frame, 16 bits per sample.
    put32(16);
    put16(1);
    put16(1);
    put32(16000);
    put32(32000);
    put16(2);
    put16(16);
    head.append("LIST");
    put32(3); // an odd-sized chunk before the data, padded
    // Chunks start at even offsets, so three bytes are followed by one zero that the size does not
    // count. A reader that ignores the padding would miss the data chunk.
    head.append("abc", 3).append('\0');
    head.append("data");
    // The default stands for the true size; another value, such as 0, goes into the header as
    // given.
    put32(declared == ~0u ? quint32(data.size()) : declared);
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(head + data);
    // Leaving the function closes the file and so flushes it, which lets the caller read it
    // straight away.
    return file.fileName();
}

TEST(WavLayoutTest, FindsFormatAndDataPastOtherChunks)
{
    QTemporaryDir dir;
    const auto layout = readWavLayout(writeWav(dir, "a.wav", 16000, 0));
    ASSERT_TRUE(layout);
    EXPECT_EQ(layout->format.sampleRate(), 16000);
    EXPECT_EQ(layout->format.channelCount(), 1);
    EXPECT_EQ(layout->format.sampleFormat(), QAudioFormat::Int16);
    // 16000 samples of 2 bytes are 32000 bytes, or one second; 250 ms is a quarter of that, 8000
    // bytes.
    EXPECT_EQ(layout->dataBytes, 32000);
    EXPECT_EQ(layout->durationMs(), 1000);
    EXPECT_EQ(layout->bytesForMs(250), 8000);
    // A header written before the data was known (0) reaches to the end of the file.
    EXPECT_EQ(readWavLayout(writeWav(dir, "open.wav", 800, 0, 0))->dataBytes, 1600);

    QFile mp3(dir.filePath("b.mp3"));
    mp3.open(QIODevice::WriteOnly);
    mp3.write(QByteArray("ID3") + QByteArray(100, '\0'));
    mp3.close();
    EXPECT_FALSE(readWavLayout(mp3.fileName()));
}

// Sizes come from the file: a "fmt " chunk claiming 4 GB is not read (and allocated) whole.
TEST(WavLayoutTest, AChunkSizeFromTheFileIsNotAllocated)
{
    class Recording : public QBuffer {
    public:
        qint64 largestRead = 0;

    protected:
        // Notes the size of the largest read asked of the device, which shows whether a claimed
        // size was used as it stands.
        qint64 readData(char *data, qint64 maxSize) override
        {
            largestRead = std::max(largestRead, maxSize);
            return QBuffer::readData(data, maxSize);
        }
    };
    QTemporaryDir dir;
    QFile file(writeWav(dir, "a.wav", 8, 0));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    // Offset 16 holds the size of the format chunk: 12 bytes of RIFF header, then the 4 bytes "fmt
    // ".
    qToLittleEndian<quint32>(0xff000010, bytes.data() + 16);
    Recording device;
    device.setBuffer(&bytes);
    // Unbuffered, so that readData sees the reader's own request sizes and not those of
    // QIODevice's buffer.
    ASSERT_TRUE(device.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    EXPECT_FALSE(readWavLayout(device)); // the data chunk now lies inside the claimed format
    EXPECT_LT(device.largestRead, 1 << 20);
}

TEST(PcmFeedTest, ReadsOneItemIntoTheNextWithoutAGap)
{
    QTemporaryDir dir;
    const QString a = writeWav(dir, "a.wav", 100, 0);
    const QString b = writeWav(dir, "b.wav", 100, 100);
    PcmFeed feed(nullptr);
    // The offset is in bytes: 100 bytes at 2 per sample skips samples 0 to 49 and leaves 100 bytes
    // to read.
    feed.startAt({ 0, a, *readWavLayout(a) }, 100); // from sample 50
    EXPECT_FALSE(feed.drained());
    QByteArray first = feed.read(1000);
    // Asking for more than is left gives a short read, after which the feed is drained until
    // something is appended.
    EXPECT_EQ(first.size(), 100);
    EXPECT_TRUE(feed.drained());
    // Appended while running: the next read continues with it.
    ASSERT_TRUE(feed.append({ 1, b, *readWavLayout(b) }));
    const QByteArray rest = feed.read(1000);
    ASSERT_EQ(rest.size(), 200);
    EXPECT_EQ(qFromLittleEndian<qint16>(first.constData()), 50);
    EXPECT_EQ(qFromLittleEndian<qint16>(rest.constData()), 100);
    // The last of b's 100 samples starts at byte 198 and holds 100 + 99 = 199.
    EXPECT_EQ(qFromLittleEndian<qint16>(rest.constData() + 198), 199);

    // Stream bytes map back to items, counted from the start offset.
    EXPECT_EQ(feed.placeOf(0).index, 0);
    // Stream byte 0 is byte 100 of item 0, where playback began. That item supplied 100 bytes, so
    // stream byte 100 is the first byte of item 1.
    EXPECT_EQ(feed.placeOf(0).byteInItem, 100);
    EXPECT_EQ(feed.placeOf(100).index, 1);
    EXPECT_EQ(feed.placeOf(100).byteInItem, 0);
    // A place past the end is held at the end of the last item, 200 bytes in.
    EXPECT_EQ(feed.placeOf(10'000).byteInItem, 200);
}

TEST(PcmFeedTest, RefusesAnItemThatCannotFollow)
{
    QTemporaryDir dir;
    const QString a = writeWav(dir, "a.wav", 100, 0);
    PcmFeed feed(nullptr);
    feed.startAt({ 0, a, *readWavLayout(a) }, 0);
    // The same file with a changed channel count: samples of another format cannot continue the
    // running stream.
    WavLayout stereo = *readWavLayout(a);
    stereo.format.setChannelCount(2);
    EXPECT_FALSE(feed.append({ 1, a, stereo }));
    EXPECT_FALSE(feed.append({ 2, a, *readWavLayout(a) })); // not the next index
}

class FakePlaylistPlayerTest : public ::testing::Test {
protected:
    // Comes before the player so that the player is built on virtual time and destroyed before it
    // ends.
    ScopedFakeClock m_clock;
    FakePlaylistPlayer m_player { nullptr };
};

TEST_F(FakePlaylistPlayerTest, RunsIntoAppendedItemsAndCompletesAtTheEnd)
{
    QSignalSpy index(&m_player, &PlaylistPlayer::currentIndexChanged);
    QSignalSpy jumps(&m_player, &PlaylistPlayer::discontinuity);
    QSignalSpy states(&m_player, &PlaylistPlayer::stateChanged);
    m_player.setPlaylist({ { "a", 0, 1000 } }, 0, 0);
    m_player.play();
    m_clock->advance(600);
    EXPECT_EQ(m_player.position(), 600);
    m_player.append({ "b", 1, 500 });
    // 600 + 400 reaches the 1000 ms of "a", so playback runs into "b", which was added while "a"
    // was still playing.
    m_clock->advance(400);
    EXPECT_EQ(m_player.currentIndex(), 1);
    ASSERT_EQ(index.size(), 1);
    EXPECT_EQ(jumps.last().at(0).value<PositionDiscontinuity>().reason, PositionDiscontinuity::Reason::AutoAdvance);
    m_clock->advance(500);
    EXPECT_EQ(m_player.state(), (PlayerState { false, ProcessingState::Completed }));
    // The position counts within the current item, so it is the length of "b" and not 1500.
    EXPECT_EQ(m_player.position(), 500);

    // Going back after completion makes the player ready again and is reported as a seek, unlike
    // the automatic step to "b".
    m_player.seek(0, 0);
    EXPECT_EQ(m_player.state().processing, ProcessingState::Ready);
    EXPECT_EQ(jumps.last().at(0).value<PositionDiscontinuity>().reason, PositionDiscontinuity::Reason::Seek);
    EXPECT_EQ(m_player.durations(), (QList<qint64> { 1000, 500 }));
}

TEST_F(FakePlaylistPlayerTest, PauseHoldsThePosition)
{
    // The length is unknown, so there is no end to run into; playback starts at 5000 and one
    // second later stands at 6000.
    m_player.setPlaylist({ { "a", 0, std::nullopt } }, 0, 5000);
    m_player.play();
    m_clock->advance(1000);
    m_player.pause();
    m_clock->advance(5000);
    EXPECT_EQ(m_player.position(), 6000);
    EXPECT_FALSE(m_player.isPlaying());
}

} // namespace
