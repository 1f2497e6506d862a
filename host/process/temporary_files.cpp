#include "host/process/temporary_files.h"

#include <array>
#include <atomic>
#include <cstdio>

#ifndef _WIN32
#include <unistd.h>
#endif

namespace linefigs {

namespace {
// A run writes a screenshot, a recording and an SVG at most, one each at a time.
std::array<std::atomic<const char*>, 8> remembered{};
static_assert(std::atomic<const char*>::is_always_lock_free);
}  // namespace

int rememberTemporaryFile(const char* path) {
    for (std::size_t i = 0; i < remembered.size(); ++i) {
        const char* none = nullptr;
        if (remembered[i].compare_exchange_strong(none, path)) return static_cast<int>(i);
    }
    return -1;
}

void forgetTemporaryFile(int slot) {
    if (slot >= 0 && static_cast<std::size_t>(slot) < remembered.size()) remembered[slot] = nullptr;
}

void removeTemporaryFiles() {
    for (std::atomic<const char*>& path : remembered) {
        if (const char* name = path.exchange(nullptr)) {
#ifdef _WIN32
            std::remove(name);
#else
            unlink(name);  // safe in a signal handler, as remove() need not be
#endif
        }
    }
}

}  // namespace linefigs
