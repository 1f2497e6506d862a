#include "host/system/files.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <new>
#include <utility>
#include <vector>

#include "host/system/posix/stop_wait.h"

namespace linefigs {

PathFacts pathFacts(const std::string& path) {
    struct stat status {};
    if (stat(path.c_str(), &status) != 0) {
        return {PathFacts::Kind::Missing, 0, errno == ENOENT ? 0 : errno};
    }
    if (S_ISDIR(status.st_mode)) return {PathFacts::Kind::Folder, 0, 0};
    if (!S_ISREG(status.st_mode)) return {PathFacts::Kind::Other, 0, 0};
    return {PathFacts::Kind::RegularFile, static_cast<unsigned>(status.st_mode & 07777), 0};
}

std::string resolvedPath(const std::string& path) {
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

std::string endOfLinks(const std::string& start) {
    constexpr int mostLinks = 40;  // as the system allows
    std::string path = start;
    for (int i = 0; i < mostLinks; ++i) {
        struct stat status {};
        if (lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
        std::vector<char> named(static_cast<std::size_t>(PATH_MAX) + 1);
        const ssize_t length = readlink(path.c_str(), named.data(), named.size() - 1);
        if (length < 0) return path;
        std::string next(named.data(), static_cast<std::size_t>(length));
        if (!next.starts_with('/')) {
            const std::size_t slash = path.rfind('/');
            std::string folder = slash == std::string::npos ? "."
                                 : slash == 0               ? "/"
                                                            : path.substr(0, slash);
            folder += '/';
            next = folder.append(next);
        }
        path = std::move(next);
    }
    return {};
}

unsigned newFilePermissions() {
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

bool isPathSeparator(char c) {
    return c == '/';
}

namespace {
// A FIFO's writing end, or a device's, open without blocking: a reader that
// falls behind is waited for in poll(), which a stop request ends.
struct FifoWriter {
    int fd;
    bool (*stopRequested)();
};

// How long a write may still wait for its reader once the run is to stop.
constexpr std::chrono::milliseconds graceAfterStop{500};

ssize_t writeToFifo(void* cookie, const char* bytes, std::size_t size) {
    const FifoWriter& fifo = *static_cast<FifoWriter*>(cookie);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t wrote = ::write(fifo.fd, bytes + done, size - done);
        if (wrote > 0) {
            done += static_cast<std::size_t>(wrote);
        } else if (wrote < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            if (!waitUntilReady(fifo.fd, POLLOUT, fifo.stopRequested, graceAfterStop)) {
                errno = EINTR;
                break;
            }
        } else if (wrote < 0 && errno != EINTR) {
            break;
        }
    }
    // A short count is the stream's error, with errno saying why.
    return static_cast<ssize_t>(done);
}

int closeFifo(void* cookie) {
    auto* fifo = static_cast<FifoWriter*>(cookie);
    const int result = close(fifo->fd);
    delete fifo;
    return result;
}

// Opening a FIFO for writing waits for a reader, and no signal ends that
// wait; without blocking, a FIFO that has none answers ENXIO at once, and is
// asked again until one comes or the run is to stop. A device (a terminal, a
// serial line) is opened and written without blocking too.
std::FILE* openStream(const std::string& path, bool fifo, bool (*stopRequested)()) {
    constexpr timespec lookAgain{0, 50'000'000};
    int fd = -1;
    for (;;) {
        fd = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) break;
        if (errno == EINTR) continue;
        if (errno != ENXIO || !fifo) return nullptr;
        if (stopRequested()) {
            errno = EINTR;
            return nullptr;
        }
        nanosleep(&lookAgain, nullptr);
    }
    auto* writer = new (std::nothrow) FifoWriter{fd, stopRequested};
    const cookie_io_functions_t io{nullptr, writeToFifo, nullptr, closeFifo};
    std::FILE* stream = writer != nullptr ? fopencookie(writer, "w", io) : nullptr;
    if (stream == nullptr) {
        close(fd);
        delete writer;
        errno = ENOMEM;
    }
    return stream;
}
}  // namespace

std::FILE* openForWriting(const std::string& path, bool (*stopRequested)()) {
    struct stat status {};
    if (stopRequested != nullptr && stat(path.c_str(), &status) == 0 &&
        (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode))) {
        return openStream(path, S_ISFIFO(status.st_mode), stopRequested);
    }
    return std::fopen(path.c_str(), "wb");
}

std::FILE* createUniqueFile(const std::string& stem, unsigned permissions, std::string& name,
                            int& error) {
    std::string pattern = stem + "XXXXXX";
    std::vector<char> chosen(pattern.begin(), pattern.end());
    chosen.push_back('\0');
    const int fd = mkstemp(chosen.data());
    if (fd < 0) {
        error = errno;
        return nullptr;
    }
    std::FILE* stream = nullptr;
    if (fchmod(fd, permissions) != 0 || (stream = fdopen(fd, "wb")) == nullptr) {
        error = errno;
        close(fd);
        unlink(chosen.data());
        return nullptr;
    }
    name = chosen.data();
    return stream;
}

int emptyFile(std::FILE* stream) {
    if (std::fflush(stream) != 0 || ftruncate(fileno(stream), 0) != 0) return errno;
    return 0;
}

int flushToDisk(std::FILE* stream) {
    return fsync(fileno(stream)) == 0 ? 0 : errno;
}

int replaceFile(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void removeFile(const std::string& path) {
    unlink(path.c_str());
}

}  // namespace linefigs
