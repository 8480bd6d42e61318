/*
 * Finds the samples in a WAV file and converts between byte counts and milliseconds. The reader
 * walks the chunks, takes the format from one and stops at the first data chunk, returning its
 * place without loading the samples. Anything it cannot describe gives no layout. The conversions
 * work in whole frames, so a computed offset does not split a sample.
 */
#include "wav_file.h"

#include <QFile>
#include <QtEndian>

namespace ivra::media {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatFloat = 3;
// What is read of a "fmt " chunk: its fields and the longest extension the format defines.
constexpr qint64 kFormatBytesRead = 40;

std::optional<QAudioFormat::SampleFormat> sampleFormat(quint16 tag, quint16 bits)
{
    if (tag == kFormatFloat && bits == 32)
        return QAudioFormat::Float;
    // From here on only integer samples are left; widths outside the cases below, such as 24 bits,
    // give none.
    if (tag != kFormatPcm)
        return std::nullopt;
    switch (bits) {
    case 8:
        return QAudioFormat::UInt8;
    case 16:
        return QAudioFormat::Int16;
    case 32:
        return QAudioFormat::Int32;
    default:
        return std::nullopt;
    }
}

} // namespace

qint64 WavLayout::durationMs() const
{
    return msForBytes(dataBytes);
}

qint64 WavLayout::bytesForMs(qint64 ms) const
{
    const qint64 frame = format.bytesPerFrame();
    // Rounds down to frames before turning them into bytes. At 44100 Hz mono 16-bit, 15 ms is 661
    // frames, or 1322 bytes.
    return frame > 0 ? qint64(format.sampleRate()) * ms / 1000 * frame : 0;
}

qint64 WavLayout::msForBytes(qint64 bytes) const
{
    const qint64 frame = format.bytesPerFrame();
    // Rounds down as well, so a round trip can lose a millisecond: those 1322 bytes give 14 ms.
    return frame > 0 && format.sampleRate() > 0 ? bytes / frame * 1000 / format.sampleRate() : 0;
}

std::optional<WavLayout> readWavLayout(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return readWavLayout(file);
}

std::optional<WavLayout> readWavLayout(QIODevice &file)
{
    const QByteArray riff = file.read(12);
    if (riff.size() < 12 || !riff.startsWith("RIFF") || riff.mid(8, 4) != "WAVE")
        return std::nullopt;
    std::optional<QAudioFormat> format;
    // Walks the chunks: "fmt " must come before "data"; unknown chunks are skipped.
    while (!file.atEnd()) {
        const QByteArray head = file.read(8);
        if (head.size() < 8)
            return std::nullopt;
        // Kept in 64 bits, so that adding to a size near 4 GB does not overflow.
        const qint64 size = qFromLittleEndian<quint32>(head.constData() + 4);
        if (head.startsWith("fmt ")) {
            // The size comes from the file: reading it whole would allocate up to 4 GB first.
            const QByteArray fmt = file.read(std::min<qint64>(size, kFormatBytesRead));
            // The last field read below, the bits per sample, ends at byte 16.
            if (fmt.size() < 16)
                return std::nullopt;
            file.skip(size - fmt.size());
            const auto sample = sampleFormat(
                qFromLittleEndian<quint16>(fmt.constData()), qFromLittleEndian<quint16>(fmt.constData() + 14));
            if (!sample)
                return std::nullopt;
            format.emplace();
            format->setChannelCount(qFromLittleEndian<quint16>(fmt.constData() + 2));
            format->setSampleRate(int(qFromLittleEndian<quint32>(fmt.constData() + 4)));
            format->setSampleFormat(*sample);
        } else if (head.startsWith("data")) {
            if (!format || !format->isValid())
                return std::nullopt;
            // A size larger than the rest of the file is cut to what is there.
            WavLayout layout { *format, file.pos(), std::min(size, file.size() - file.pos()) };
            // A header still saying 0 (a chunk cut off mid-write) means "up to the end".
            if (size == 0)
                layout.dataBytes = file.size() - file.pos();
            // Drops an incomplete frame at the end: 10 bytes with 4-byte frames become 8. The max
            // avoids dividing by zero.
            layout.dataBytes -= layout.dataBytes % std::max(1, format->bytesPerFrame());
            return layout;
        } else {
            // Chunks are padded to an even length, so a size of 5 skips 6 bytes.
            file.skip(size + (size & 1));
        }
        if (size & 1 && head.startsWith("fmt "))
            file.skip(1);
    }
    return std::nullopt;
}

} // namespace ivra::media
