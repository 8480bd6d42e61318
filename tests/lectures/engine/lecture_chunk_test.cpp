/*
 * Checks how blocks of recorded sound become one WAV file, and how that file is named, described
 * and recognised again by its URL. The expected bytes come from small helpers that don't use
 * buildWavChunk, and one case spells the whole file out in hex, so that a mistake in the helpers
 * would show too. The tests share no state and can run in any order.
 */
#include <lectures/engine/recording/lecture_chunk.h>

#include <gtest/gtest.h>

namespace ivra::lectures {
namespace {

// Writes the lowest byte first: 16000 is 0x3E80, so four bytes give 80 3E 00 00. With two bytes,
// the upper half of the value is left out.
QByteArray littleEndian(quint32 value, int bytes)
{
    QByteArray out;
    for (int i = 0; i < bytes; ++i)
        out.append(char((value >> (8 * i)) & 0xFF));
    return out;
}

QByteArray header(quint32 n)
{
    // The RIFF size counts what follows its own field: 4 bytes of WAVE, 24 of the format chunk, 8
    // of the data chunk's header and n of sound, hence 36 + n. The 32000 is 16000 samples of 2
    // bytes each.
    return QByteArray("RIFF") + littleEndian(36 + n, 4) + "WAVE" + "fmt " + littleEndian(16, 4) + littleEndian(1, 2)
        + littleEndian(1, 2) + littleEndian(16000, 4) + littleEndian(32000, 4) + littleEndian(2, 2)
        + littleEndian(16, 2) + "data" + littleEndian(n, 4);
}

TEST(WavChunk, HeaderIsByteForByteTheRiffWaveHeader)
{
    const QByteArray header46 = QByteArray::fromHex("52494646" // RIFF
                                                    "26000000" // 36 + 2
                                                    "57415645" // WAVE
                                                    "666d7420" // "fmt "
                                                    "10000000" // 16
                                                    "0100" // PCM
                                                    "0100" // mono
                                                    "803e0000" // 16000
                                                    "007d0000" // 32000
                                                    "0200" // frame
                                                    "1000" // bits
                                                    "64617461" // data
                                                    "02000000" // n
                                                    "0102");
    // Three bytes go in, but a sample takes two, so the third is dropped and both lengths leave it
    // out: 44 + 2 = 46 bytes.
    EXPECT_EQ(buildWavChunk({ QByteArray("\x01\x02\x03", 3) }, 3), header46);
}

TEST(WavChunk, DataLengthIsEvenAndBlocksAreJoinedInOrder)
{
    struct Case {
        const char *name;
        std::vector<QByteArray> blocks;
        QByteArray data; // empty: no file
    };
    const Case cases[] = {
        { "one byte gives no file", { QByteArray("a") }, {} },
        { "nothing gives no file", {}, {} },
        { "odd last byte dropped", { QByteArray("abc") }, QByteArray("ab") },
        { "blocks joined", { QByteArray("ab"), QByteArray("cd"), QByteArray("e") }, QByteArray("abcd") },
        { "odd blocks across", { QByteArray("abc"), QByteArray("def") }, QByteArray("abcdef") },
    };
    for (const Case &c : cases) {
        qint64 bytes = 0;
        for (const QByteArray &block : c.blocks)
            bytes += block.size();
        // Evenness goes by the total, not by each block: 3 + 3 bytes keep all 6, while 2 + 2 + 1
        // lose only the last one.
        const QByteArray file = buildWavChunk(c.blocks, bytes);
        if (c.data.isEmpty()) {
            EXPECT_TRUE(file.isEmpty()) << c.name;
            continue;
        }
        EXPECT_EQ(file, header(quint32(c.data.size())) + c.data) << c.name;
    }
}

TEST(LectureChunkNames, PathsMetadataAndNumbers)
{
    EXPECT_EQ(lectureChunkPath(QStringLiteral("abc"), 7), QStringLiteral("lectures/abc/audio/chunk_000007.wav"));
    EXPECT_EQ(lectureChunkPath(QStringLiteral("abc"), 123456), QStringLiteral("lectures/abc/audio/chunk_123456.wav"));
    const firebase::SettableMetadata metadata = lectureChunkMetadata(QStringLiteral("abc"), 7);
    EXPECT_EQ(metadata.contentType, QStringLiteral("audio/wav"));
    const QMap<QString, QString> expected {
        { QStringLiteral("lectureId"), QStringLiteral("abc") },
        { QStringLiteral("chunkIndex"), QStringLiteral("7") },
        { QStringLiteral("sampleRate"), QStringLiteral("16000") },
        { QStringLiteral("channels"), QStringLiteral("1") },
        { QStringLiteral("bitsPerSample"), QStringLiteral("16") },
    };
    EXPECT_EQ(metadata.customMetadata, expected);
    EXPECT_EQ(chunkIndexIn(QStringLiteral("file:///x/lectures/abc/audio/chunk_000042.wav")), 42);
    EXPECT_EQ(chunkIndexIn(QStringLiteral("https://h/o/lectures%2Fabc%2Faudio%2Fchunk_000003.wav?alt=media")), 3);
    // A URL without a chunk name gives no number rather than 0, which is the index of a first
    // chunk.
    EXPECT_EQ(chunkIndexIn(QStringLiteral("https://h/other.wav")), std::nullopt);
}

} // namespace
} // namespace ivra::lectures
