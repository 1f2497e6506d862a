#include "host/system/stoppable_files.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/system/posix/stop_wait.h"

namespace linefigs {

namespace {
class DescriptorSource final : public ByteSource {
  public:
    DescriptorSource(int fd, bool (*stopRequested)()) : fd_(fd), stopRequested_(stopRequested) {}
    ~DescriptorSource() override { close(fd_); }
    DescriptorSource(const DescriptorSource&) = delete;
    DescriptorSource& operator=(const DescriptorSource&) = delete;

    std::size_t read(std::span<unsigned char> into, int& errorNumber) override {
        for (;;) {
            // Also for a plain file, whose reads never wait: a source without
            // end is read only as long as nobody asks the run to stop.
            if (stopRequested_() || !waitUntilReady(fd_, POLLIN, stopRequested_)) {
                throw ReadingStopped{};
            }
            const ssize_t got = ::read(fd_, into.data(), into.size());
            if (got >= 0) return static_cast<std::size_t>(got);
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK) continue;
            errorNumber = errno;
            return 0;
        }
    }

  private:
    int fd_;
    bool (*stopRequested_)();
};

class StoppableFileSystem final : public FileSystem {
  public:
    explicit StoppableFileSystem(bool (*stopRequested)()) : stopRequested_(stopRequested) {}

    std::unique_ptr<ByteSource> openForReading(const std::filesystem::path& path,
                                               int& errorNumber) override {
        if (stopRequested_()) throw ReadingStopped{};
        // Without O_NONBLOCK, opening a FIFO waits for a writer, and no
        // signal ends that wait; with it, the reads wait in poll() instead,
        // which sees no data and no end until a writer has come and gone.
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) {
            errorNumber = errno;
            return nullptr;
        }
        try {
            return std::make_unique<DescriptorSource>(fd, stopRequested_);
        } catch (...) {
            close(fd);
            throw;
        }
    }

  private:
    bool (*stopRequested_)();
};
}  // namespace

FileSystem& stoppableFileSystem(bool (*stopRequested)()) {
    static StoppableFileSystem files(stopRequested);
    return files;
}

}  // namespace linefigs
