#pragma once

#include <QAudioFormat>
#include <QIODevice>
#include <QString>

#include <optional>

namespace ivra::media {

// Where the PCM samples of a WAV file are and how to play them.
struct WavLayout {
    QAudioFormat format;
    qint64 dataOffset = 0;
    qint64 dataBytes = 0;

    [[nodiscard]] qint64 durationMs() const;
    [[nodiscard]] qint64 bytesForMs(qint64 ms) const; // whole frames
    [[nodiscard]] qint64 msForBytes(qint64 bytes) const;
};

// Reads the RIFF chunks of a PCM WAV file (8/16/32-bit integer or 32-bit float); none for
// anything else, which then plays through the media framework.
[[nodiscard]] std::optional<WavLayout> readWavLayout(const QString &path);
// The same from an open device at its start; the offset is from there.
[[nodiscard]] std::optional<WavLayout> readWavLayout(QIODevice &file);

} // namespace ivra::media
