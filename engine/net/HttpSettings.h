#pragma once
// The HTTP client's limits, from platform.json's "net" section.
#include <cstddef>

namespace engine {

struct HttpSettings {
    float timeoutSeconds = 30.0f;           // unscaled engine time, per call
    size_t maxResponseBytes = 1024 * 1024;  // a longer answer keeps its status, not its body
    float quitGraceSeconds = 1.0f;          // real time calls in flight get at quit (at most 1 s)
};

}  // namespace engine
