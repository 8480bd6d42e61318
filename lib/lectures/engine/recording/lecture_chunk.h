#pragma once

#include <firebase/storage_metadata.h>

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace ivra::lectures {

inline constexpr int kLectureSampleRate = 16000;
inline constexpr int kLectureChannels = 1;
inline constexpr int kLectureBitsPerSample = 16;
inline constexpr int kWavHeaderBytes = 44;
inline constexpr int kLectureBytesPerSecond = kLectureSampleRate * kLectureChannels * kLectureBitsPerSample / 8;

// The 44-byte WAV header of a chunk of pcmBytes bytes of PCM.
[[nodiscard]] QByteArray wavHeader(quint32 pcmBytes);
// The WAV file of one chunk: the 44-byte header and the PCM bytes cut to an even count; empty for
// fewer than two bytes. Built in one allocation from the blocks as they were received.
[[nodiscard]] QByteArray buildWavChunk(const std::vector<QByteArray> &blocks, qint64 byteCount);

// The chunk number as storage names spell it: six digits with leading zeros.
[[nodiscard]] QString chunkNumberText(int index);
// lectures/<id>/audio/chunk_000007.wav
[[nodiscard]] QString lectureChunkPath(const QString &lectureId, int index);
[[nodiscard]] firebase::SettableMetadata lectureChunkMetadata(const QString &lectureId, int index);
// The chunk number in a chunk's storage path or download URL; none when it names no chunk.
[[nodiscard]] std::optional<int> chunkIndexIn(const QString &pathOrUrl);

} // namespace ivra::lectures
