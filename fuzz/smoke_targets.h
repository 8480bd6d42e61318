#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A fuzz target of the smoke program: its name (<stem>_fuzz) and its entry point.
struct SmokeTarget {
    const char *name;
    int (*run)(const uint8_t *data, size_t size);
};

// Every target built into the program, in the table CMake writes.
const std::vector<SmokeTarget> &smokeTargets();
