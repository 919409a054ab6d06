#pragma once

#include <cstdio>
#include <cstdlib>

// A property every input must keep. A broken one aborts, so that the fuzzer keeps the input
// as a finding and a replay of it fails.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);  \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// The fuzzer's bytes as Qt's byte array, without a copy.
#define FUZZ_BYTES(data, size)                                                                     \
    QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size))
