#pragma once

#include <cstdlib>

// A harness's own property check: a broken property ends the run as a crash does, so libFuzzer
// keeps the input that broke it.
inline void FuzzCheck(bool condition)
{
    if (!condition)
        std::abort();
}
