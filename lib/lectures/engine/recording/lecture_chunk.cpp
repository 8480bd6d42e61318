/*
 * Builds the WAV bytes of a lecture chunk and the names and metadata it is stored under.
 * wavHeader() and buildWavChunk() share one header writer, so a growing file sealed after a kill
 * has the same layout as a chunk built whole. chunkIndexIn() reads back the number that
 * lectureChunkPath() writes, so the two must agree on its spelling.
 */
#include "lecture_chunk.h"

#include <backend/files/student_folders.h>

#include <QRegularExpression>
#include <QtEndian>

#include <cstring>

namespace ivra::lectures {

namespace {

constexpr int kBytesPerFrame = kLectureChannels * kLectureBitsPerSample / 8;

// The array has five elements because of the literal's closing null, which is not copied.
char *putTag(char *at, const char (&tag)[5])
{
    std::memcpy(at, tag, 4);
    return at + 4;
}

template <typename T> char *putLittle(char *at, T value)
{
    qToLittleEndian(value, at);
    return at + sizeof(T);
}

char *putHeader(char *at, quint32 n)
{
    at = putTag(at, "RIFF");
    // The RIFF size counts what follows its own field: 44 - 8 = 36 header bytes and the data. For
    // 32000 bytes of PCM it is 32036.
    at = putLittle<quint32>(at, 36 + n);
    at = putTag(at, "WAVE");
    at = putTag(at, "fmt ");
    at = putLittle<quint32>(at, 16);
    // Format 1 is uncompressed PCM.
    at = putLittle<quint16>(at, 1);
    at = putLittle<quint16>(at, kLectureChannels);
    at = putLittle<quint32>(at, kLectureSampleRate);
    at = putLittle<quint32>(at, kLectureSampleRate * kBytesPerFrame);
    at = putLittle<quint16>(at, kBytesPerFrame);
    at = putLittle<quint16>(at, kLectureBitsPerSample);
    at = putTag(at, "data");
    return putLittle<quint32>(at, n);
}

} // namespace

QByteArray wavHeader(quint32 pcmBytes)
{
    QByteArray header(kWavHeaderBytes, Qt::Uninitialized);
    putHeader(header.data(), pcmBytes);
    return header;
}

QByteArray buildWavChunk(const std::vector<QByteArray> &blocks, qint64 byteCount)
{
    // An odd last byte is half a sample and is dropped: 32001 becomes 32000.
    const auto n = quint32(byteCount & ~qint64(1));
    if (n < 2)
        return {};
    QByteArray file(qsizetype(kWavHeaderBytes + n), Qt::Uninitialized);
    char *at = putHeader(file.data(), n);
    qint64 left = n;
    for (const QByteArray &block : blocks) {
        // Cuts the last block when the count was rounded down. The blocks must hold at least
        // byteCount bytes together, since the array starts uninitialized and this loop alone fills
        // it.
        const qint64 take = std::min<qint64>(left, block.size());
        std::memcpy(at, block.constData(), size_t(take));
        at += take;
        left -= take;
    }
    return file;
}

QString chunkNumberText(int index)
{
    return QStringLiteral("%1").arg(index, 6, 10, QLatin1Char('0'));
}

QString lectureChunkPath(const QString &lectureId, int index)
{
    return backend::lectureAudioFolder(lectureId) + QStringLiteral("/audio/chunk_") + chunkNumberText(index)
        + QStringLiteral(".wav");
}

firebase::SettableMetadata lectureChunkMetadata(const QString &lectureId, int index)
{
    return {
        QStringLiteral("audio/wav"),
        {
            { QStringLiteral("lectureId"), lectureId },
            { QStringLiteral("chunkIndex"), QString::number(index) },
            { QStringLiteral("sampleRate"), QString::number(kLectureSampleRate) },
            { QStringLiteral("channels"), QString::number(kLectureChannels) },
            { QStringLiteral("bitsPerSample"), QString::number(kLectureBitsPerSample) },
        },
    };
}

std::optional<int> chunkIndexIn(const QString &pathOrUrl)
{
    // Not anchored, so it also finds the name inside a download URL. Compiled once and reused.
    static const QRegularExpression chunk(QStringLiteral("chunk_(\\d{6})\\.wav"));
    const QRegularExpressionMatch match = chunk.match(pathOrUrl);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1).toInt();
}

} // namespace ivra::lectures
