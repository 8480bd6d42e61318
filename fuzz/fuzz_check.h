#pragma once

// A broken invariant stops the run where it broke, in the smoke driver and under libFuzzer alike.
inline void fuzzCheck(bool condition)
{
    if (!condition)
        __builtin_trap();
}
