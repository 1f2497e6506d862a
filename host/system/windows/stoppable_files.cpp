/*
 * Opens files for binary reading, calling a stop function before each open and read and throwing
 * ReadingStopped once it returns true. The file system passes that function to every stream it
 * opens. Failures go out through errorNumber, which is otherwise left untouched.
 */
#include "host/system/stoppable_files.h"

#include <cerrno>
#include <cstdio>

namespace linefigs {

namespace {
// Windows has no FIFOs to wait on; a source without end is read only as long
// as nobody asks the run to stop.
class StoppableStream final : public ByteSource {
  public:
    StoppableStream(std::FILE* stream, bool (*stopRequested)())
        : stream_(stream), stopRequested_(stopRequested) {}
    ~StoppableStream() override { std::fclose(stream_); }
    // A copy would close the same FILE twice.
    StoppableStream(const StoppableStream&) = delete;
    StoppableStream& operator=(const StoppableStream&) = delete;

    std::size_t read(std::span<unsigned char> into, int& errorNumber) override {
        if (stopRequested_()) throw ReadingStopped{};
        errno = 0;
        const std::size_t filled = std::fread(into.data(), 1, into.size(), stream_);
        // A short count can also mean end of file, so ferror decides; EIO replaces an errno still
        // 0.
        if (std::ferror(stream_)) errorNumber = errno != 0 ? errno : EIO;
        return filled;
    }

  private:
    std::FILE* stream_;
    bool (*stopRequested_)();
};

class StoppableFileSystem final : public FileSystem {
  public:
    explicit StoppableFileSystem(bool (*stopRequested)()) : stopRequested_(stopRequested) {}

    std::unique_ptr<ByteSource> openForReading(const std::filesystem::path& path,
                                               int& errorNumber) override {
        if (stopRequested_()) throw ReadingStopped{};
        errno = 0;
        std::FILE* stream = _wfopen(path.c_str(), L"rb");
        if (stream == nullptr) {
            errorNumber = errno;
            return nullptr;
        }
        // If the allocation throws, nothing owns the FILE yet.
        try {
            return std::make_unique<StoppableStream>(stream, stopRequested_);
        } catch (...) {
            std::fclose(stream);
            throw;
        }
    }

  private:
    bool (*stopRequested_)();
};
}  // namespace

FileSystem& stoppableFileSystem(bool (*stopRequested)()) {
    // Built on the first call, whose stopRequested stays in use; later arguments are ignored.
    static StoppableFileSystem files(stopRequested);
    return files;
}

}  // namespace linefigs
