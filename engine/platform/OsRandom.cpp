/*
 * Fills the buffer in a loop, since getrandom may return fewer bytes than asked; an interrupted
 * call is retried and other errors throw.
 */
#include "engine/platform/OsRandom.h"

#include <sys/random.h>

#include <cerrno>
#include <stdexcept>

namespace engine {

void OsRandom::Fill(uint8_t* bytes, size_t count) {
    size_t done = 0;
    while (done < count) {
        ssize_t got = getrandom(bytes + done, count - done, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("the system random source failed");
        }
        done += static_cast<size_t>(got);
    }
}

}  // namespace engine
