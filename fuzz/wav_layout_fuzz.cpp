// Lecture audio is played from WAV files that came over the network: any bytes are refused or
// give a playable layout whose samples lie inside the file in whole frames.
#include "fuzz_check.h"

#include <media/wav_file.h>

#include <QBuffer>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace ivra::media;
    QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QBuffer file(&bytes);
    file.open(QIODevice::ReadOnly);
    const std::optional<WavLayout> layout = readWavLayout(file);
    if (!layout)
        return 0;
    const qint64 frame = layout->format.bytesPerFrame();
    fuzzCheck(layout->format.isValid() && frame > 0);
    fuzzCheck(layout->dataOffset >= 12 && layout->dataBytes >= 0);
    fuzzCheck(layout->dataOffset + layout->dataBytes <= bytes.size() && layout->dataBytes % frame == 0);
    fuzzCheck(layout->durationMs() >= 0 && layout->msForBytes(layout->bytesForMs(1000)) <= 1000);
    return 0;
}
