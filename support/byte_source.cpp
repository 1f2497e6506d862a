/*
 * Opens and reads input files through C stdio. Opening turns a path into a stream and wraps it in
 * a source, which owns the stream from then on and closes it when destroyed. Both steps report a
 * failure as an errno value through a reference that they leave untouched on success.
 */
#include "support/byte_source.h"

#include <cerrno>

#include "support/path_text.h"

namespace linefigs {

namespace {
class StreamSource final : public ByteSource {
  public:
    explicit StreamSource(std::FILE* stream) : stream_(stream) {}
    ~StreamSource() override {
        if (stream_ != nullptr) std::fclose(stream_);
    }
    // A copy would close the same stream a second time.
    StreamSource(const StreamSource&) = delete;
    StreamSource& operator=(const StreamSource&) = delete;

    std::size_t read(std::span<unsigned char> into, int& errorNumber) override {
        if (stream_ == nullptr) return 0;
        errno = 0;
        const std::size_t filled = std::fread(into.data(), 1, into.size(), stream_);
        // Cleared beforehand, errno may still be 0 after a failed read; EIO then keeps the failure
        // from passing as the end of the data.
        if (std::ferror(stream_)) errorNumber = errno != 0 ? errno : EIO;
        return filled;
    }

  private:
    std::FILE* stream_;
};

class StandardFileSystem final : public FileSystem {
  public:
    std::unique_ptr<ByteSource> openForReading(const std::filesystem::path& path,
                                               int& errorNumber) override {
        errno = 0;
        std::FILE* stream = std::fopen(textOfPath(path).c_str(), "rb");
        if (stream == nullptr) {
            errorNumber = errno;
            return nullptr;
        }
        return streamSource(stream);
    }
};
}  // namespace

std::unique_ptr<ByteSource> streamSource(std::FILE* stream) {
    return std::make_unique<StreamSource>(stream);
}

FileSystem& standardFileSystem() {
    static StandardFileSystem files;
    return files;
}

}  // namespace linefigs
