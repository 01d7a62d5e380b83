#pragma once

// The entry point every fuzz target defines: libFuzzer calls it with each input it makes, and the
// replay program of the normal build calls it with each stored input. A crash, a sanitizer report,
// an exception that escapes or a failed FUZZ_CHECK is a fault.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

// A property of the code under test that must hold for every input.
#define FUZZ_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition)) {                                                                                  \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);               \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (false)
