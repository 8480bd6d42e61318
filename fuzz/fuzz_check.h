#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// A broken invariant stops the run where it broke, in the smoke driver and under libFuzzer alike.
inline void fuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The input after its first byte, which the target keeps to choose among its variants.
inline QByteArray afterFirstByte(const uint8_t *data, size_t size)
{
    return size == 0 ? QByteArray() : QByteArray(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
}
